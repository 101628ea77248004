#pragma once
// SHA-256 (OpenSSL's) and the lower-case hex form the probes, the publisher's tool and the
// storage service's content hash write.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

using Sha256Digest = std::array<uint8_t, 32>;

/// Throws std::runtime_error when the digest cannot be computed.
[[nodiscard]] Sha256Digest Sha256(const void* data, size_t size);
/// The digest as 64 lower-case hex digits; throws as Sha256.
[[nodiscard]] std::string Sha256Hex(const void* data, size_t size);
/// Bytes as lower-case hex digits, two a byte.
[[nodiscard]] std::string HexLower(const uint8_t* bytes, size_t size);

}  // namespace engine
