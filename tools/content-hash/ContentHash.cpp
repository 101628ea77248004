/*
 * Computes the two-level content hash, once for bytes in memory and once for a file read in
 * pieces. Both cut the input into the same blocks, collect the raw block digests in a string and
 * hash that string, so they give equal results for equal content.
 */
#include "tools/content-hash/ContentHash.h"

#include <openssl/evp.h>

#include <array>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <algorithm>
#include <vector>

#include "engine/encoding/Sha256.h"

namespace tools {

namespace {

using Digest = engine::Sha256Digest;

}  // namespace

// An input of 10 MiB gives blocks of 4, 4 and 2 MiB, so 96 digest bytes are hashed at the end.
// Empty input has no block and gives the hash of an empty string.
std::string ContentHash::OfBytes(std::string_view bytes) {
    std::string digests;
    for (size_t at = 0; at < bytes.size(); at += BLOCK_BYTES) {
        Digest block = engine::Sha256(bytes.data() + at, std::min(BLOCK_BYTES, bytes.size() - at));
        digests.append(reinterpret_cast<const char*>(block.data()), block.size());
    }
    return engine::Sha256Hex(digests.data(), digests.size());
}

std::string ContentHash::OfFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    // Read in small pieces: many threads hash at once, and a block need not be held whole.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> block(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!block) throw std::runtime_error("SHA-256 failed");
    char buffer[64 * 1024];
    std::string digests;
    size_t inBlock = 0;
    // Ends the running digest. The context then needs a new init, which the loop does when it sees
    // inBlock back at 0.
    auto finishBlock = [&] {
        Digest digest{};
        unsigned int length = 0;
        if (EVP_DigestFinal_ex(block.get(), digest.data(), &length) != 1) throw std::runtime_error("SHA-256 failed");
        digests.append(reinterpret_cast<const char*>(digest.data()), digest.size());
        inBlock = 0;
    };
    for (;;) {
        // A read never crosses a block's end, so a piece always belongs to one block whole.
        size_t want = std::min(sizeof buffer, BLOCK_BYTES - inBlock);
        in.read(buffer, std::streamsize(want));
        auto got = size_t(in.gcount());
        if (got == 0) break;
        if (inBlock == 0 && EVP_DigestInit_ex(block.get(), EVP_sha256(), nullptr) != 1) throw std::runtime_error("SHA-256 failed");
        if (EVP_DigestUpdate(block.get(), buffer, got) != 1) throw std::runtime_error("SHA-256 failed");
        inBlock += got;
        if (inBlock == BLOCK_BYTES) finishBlock();
    }
    // Tells a read error from the plain end of the file; otherwise a file read halfway would get a
    // hash that looks valid.
    if (in.bad()) throw std::runtime_error("cannot read " + file.string());
    // Closes a last short block. After an exact multiple of the block size, or an empty file,
    // there is none.
    if (inBlock > 0) finishBlock();
    return engine::Sha256Hex(digests.data(), digests.size());
}

}  // namespace tools
