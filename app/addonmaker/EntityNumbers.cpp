/*
 * Checks number texts and rewrites them in plain decimal, without an exponent. Split is the shared
 * grammar: Parse uses it to refuse forms before converting, and Plain uses its pieces to move the
 * decimal point. Plain works on the digits of the text, not on the converted double, so no digit
 * is lost to rounding.
 */
#include "app/addonmaker/EntityNumbers.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace app {
namespace {

// Unlike std::isspace, this ignores the locale and takes negative char values.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

/// The pieces of a number's text: sign, all mantissa digits, where the point stands among
/// them, the exponent. None when the text is no number of the accepted form.
struct Pieces {
    // "-12.5e3" gives Negative, Digits "125", Point 2 and Exponent 3.
    bool Negative = false;
    std::string Digits;
    long long Point = 0;     // digits before the point
    long long Exponent = 0;  // capped far beyond any double
};

// Digits may stand on either side of the point, so ".5" and "5." pass, while ".", "1e", "0x10" and
// "nan" do not.
std::optional<Pieces> Split(std::string_view text) {
    Pieces p;
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) p.Negative = text[i++] == '-';
    while (i < text.size() && IsDigit(text[i])) p.Digits += text[i++];
    p.Point = static_cast<long long>(p.Digits.size());
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) p.Digits += text[i++];
    }
    if (p.Digits.empty()) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
        size_t digits = 0;
        // Further digits are still consumed once the cap is reached, but no longer added, so a
        // long exponent cannot overflow.
        for (; i < text.size() && IsDigit(text[i]); ++i, ++digits)
            if (p.Exponent < 1'000'000) p.Exponent = p.Exponent * 10 + (text[i] - '0');
        if (digits == 0) return std::nullopt;
        if (negative) p.Exponent = -p.Exponent;
    }
    // Anything left over, such as the second number in "1 2", refuses the whole text.
    if (i != text.size()) return std::nullopt;
    return p;
}

}  // namespace

std::optional<double> EntityNumbers::Parse(std::string_view text) {
    text = Trim(text);
    // A text that passes has at least one digit, so front() below is valid.
    if (!Split(text)) return std::nullopt;
    // from_chars takes no leading "+".
    if (text.front() == '+') text.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A value outside a double's range, such as "1e999", gives none.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// "1.50e1" has Digits "150", Point 1 and Exponent 1. The point moves to 2, the trailing zero goes,
// and "15" comes out.
std::optional<std::string> EntityNumbers::Plain(std::string_view text) {
    text = Trim(text);
    if (!Parse(text)) return std::nullopt;
    Pieces p = *Split(text);
    long long point = p.Point + p.Exponent;
    // Leading zeros carry nothing; trailing ones are written back as padding where needed.
    size_t first = p.Digits.find_first_not_of('0');
    if (first == std::string::npos) return p.Negative ? "-0" : "0";
    // Each dropped leading zero moves the point one place left. "0.025" has Digits "0025" and
    // Point 1; two zeros go, leaving "25" with the point at -1.
    point -= static_cast<long long>(first);
    std::string digits = p.Digits.substr(first, p.Digits.find_last_not_of('0') + 1 - first);
    const long long length = static_cast<long long>(digits.size());
    // The length is worked out before the string is built, so an oversized result is refused
    // without allocating its zeros. For "25" at -1 it is 2 + 1 + 2 = 5, the length of "0.025".
    const long long plainLength = point <= 0 ? 2 - point + length : std::max(point, length) + (length > point ? 1 : 0);
    if (plainLength + (p.Negative ? 1 : 0) > static_cast<long long>(MAX_PLAIN_LENGTH)) return std::nullopt;
    std::string out = p.Negative ? "-" : "";
    if (point <= 0) {
        out += "0." + std::string(static_cast<size_t>(-point), '0') + digits;
    } else if (point >= length) {
        out += digits + std::string(static_cast<size_t>(point - length), '0');
    } else {
        // The point falls inside the digits: "125" at 2 becomes "12.5".
        out += digits.substr(0, static_cast<size_t>(point)) + "." + digits.substr(static_cast<size_t>(point));
    }
    return out;
}

}  // namespace app
