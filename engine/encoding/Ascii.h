#pragma once
// ASCII text: checks and the lossy conversion from UTF-8 used for protocol headers.
#include <string>
#include <string_view>

namespace engine {

class Ascii {
public:
    static bool IsAscii(std::string_view text);
    /// Every code point above U+007F (and every invalid byte) becomes "?".
    static std::string FromUtf8(std::string_view text);
    /// A-Z as a-z; every other byte as it is (header names, schemes, tags).
    static std::string ToLower(std::string_view text);
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
};

}  // namespace engine
