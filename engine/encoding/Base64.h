#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding), for credentials and service replies.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    static std::string Encode(const std::vector<uint8_t>& bytes);
    /// Nothing when the text is not Base64. ASCII white space is skipped; padding is required.
    static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
    /// The decoded bytes as a string (for text payloads such as UTF-8 JSON).
    [[nodiscard]] static std::optional<std::string> DecodeToString(std::string_view text);
};

}  // namespace engine
