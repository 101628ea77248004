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
};

}  // namespace engine
