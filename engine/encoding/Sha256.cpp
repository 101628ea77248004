/*
 * Computes SHA-256 digests through OpenSSL's one-shot call and writes bytes as hex text.
 */
#include "engine/encoding/Sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace engine {

Sha256Digest Sha256(const void* data, size_t size) {
    Sha256Digest out{};
    unsigned int length = 0;
    // EVP_Digest returns 1 on success; the length must also fill the whole array, or the call
    // throws.
    if (EVP_Digest(data, size, out.data(), &length, EVP_sha256(), nullptr) != 1 || length != out.size())
        throw std::runtime_error("SHA-256 failed");
    return out;
}

std::string Sha256Hex(const void* data, size_t size) {
    const Sha256Digest digest = Sha256(data, size);
    return HexLower(digest.data(), digest.size());
}

std::string HexLower(const uint8_t* bytes, size_t size) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        // High half first: 0xA7 gives index 10, then 7, so "a7".
        out += HEX[bytes[i] >> 4];
        out += HEX[bytes[i] & 15];
    }
    return out;
}

}  // namespace engine
