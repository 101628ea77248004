#include "tools/content-hash/ContentHash.h"

#include <openssl/evp.h>

#include <array>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

namespace tools {

namespace {

using Digest = std::array<unsigned char, 32>;

Digest Sha256(const void* data, size_t size) {
    Digest out{};
    unsigned int length = 0;
    if (EVP_Digest(data, size, out.data(), &length, EVP_sha256(), nullptr) != 1 || length != out.size())
        throw std::runtime_error("SHA-256 failed");
    return out;
}

std::string Hex(const Digest& digest) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : digest) {
        out += HEX[b >> 4];
        out += HEX[b & 15];
    }
    return out;
}

}  // namespace

std::string ContentHash::OfBytes(std::string_view bytes) {
    std::string digests;
    for (size_t at = 0; at < bytes.size(); at += BLOCK_BYTES) {
        Digest block = Sha256(bytes.data() + at, std::min(BLOCK_BYTES, bytes.size() - at));
        digests.append(reinterpret_cast<const char*>(block.data()), block.size());
    }
    return Hex(Sha256(digests.data(), digests.size()));
}

std::string ContentHash::OfFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::vector<char> buffer(BLOCK_BYTES);
    std::string digests;
    while (in) {
        in.read(buffer.data(), std::streamsize(buffer.size()));
        auto got = size_t(in.gcount());
        if (got == 0) break;
        Digest block = Sha256(buffer.data(), got);
        digests.append(reinterpret_cast<const char*>(block.data()), block.size());
    }
    if (in.bad()) throw std::runtime_error("cannot read " + file.string());
    return Hex(Sha256(digests.data(), digests.size()));
}

}  // namespace tools
