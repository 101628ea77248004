#pragma once
// The storage service's content hash: SHA-256 of every 4 MiB block, then SHA-256 of the
// block digests one after the other, as 64 lower-case hex digits. The service reports it
// for every file, so the publisher can tell changed files without downloading them.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tools {

class ContentHash {
public:
    static constexpr size_t BLOCK_BYTES = 4u << 20;

    static std::string OfBytes(std::string_view bytes);
    static std::string OfBytes(const uint8_t* data, size_t size) {
        return OfBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    }
    /// Reads the file in blocks; throws std::runtime_error when it cannot be read.
    static std::string OfFile(const std::filesystem::path& file);
};

}  // namespace tools
