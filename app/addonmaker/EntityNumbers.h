#pragma once
// Numbers of entity files as the edit screen shows and reads them: plain decimal text
// (a point, no exponent, as the decimal-only fields take it) that stands for exactly the
// value written in the file, so a shown number read back is the same number.
#include <optional>
#include <string>
#include <string_view>

namespace app {

class EntityNumbers {
public:
    /// Optional sign, digits, an optional "." fraction, an optional exponent, blanks
    /// around; the value must be a finite double. None for anything else.
    [[nodiscard]] static std::optional<double> Parse(std::string_view text);
    /// The same value in plain decimal: "1e300" is a 1 and 300 zeros, "5E-06" is
    /// "0.000005", "-0" stays "-0", "+1.50" is "1.5". None when Parse refuses the text or
    /// the plain form would be longer than MAX_PLAIN_LENGTH.
    static std::optional<std::string> Plain(std::string_view text);

    static constexpr size_t MAX_PLAIN_LENGTH = 400;
};

}  // namespace app
