#include "app/addonmaker/EntityNumbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace app {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<float> EntityNumbers::Parse(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < text.size() && IsDigit(text[i])) ++i, ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    // from_chars takes no leading "+".
    std::string_view body = text;
    if (body.front() == '+') body.remove_prefix(1);
    float value = 0;
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (ec != std::errc() || end != body.data() + body.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<float> EntityNumbers::Read(const nlohmann::ordered_json& value) {
    if (value.is_number()) {
        float f = value.get<float>();
        if (!std::isfinite(f)) return std::nullopt;
        return f;
    }
    if (value.is_string()) return Parse(value.get_ref<const std::string&>());
    return std::nullopt;
}

std::string EntityNumbers::Format(float value) {
    if (value == 0) return "0";  // also -0
    // Shortest round-trip digits in scientific form: d[.ddd]e±XX.
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string sci(buf, end);
    const bool negative = sci.front() == '-';
    if (negative) sci.erase(0, 1);
    const size_t e = sci.find('e');
    std::string digits = sci.substr(0, e);
    const int exponent = std::atoi(sci.c_str() + e + 1);
    if (auto dot = digits.find('.'); dot != std::string::npos) digits.erase(dot, 1);
    std::string out;
    if (exponent < -5 || exponent >= 7) {
        out = digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        const int absExp = std::abs(exponent);
        out += exponent < 0 ? "E-" : "E+";
        if (absExp < 10) out += "0";
        out += std::to_string(absExp);
    } else if (exponent < 0) {
        out = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else {
        const size_t intDigits = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= intDigits) {
            out = digits + std::string(intDigits - digits.size(), '0');
        } else {
            out = digits.substr(0, intDigits) + "." + digits.substr(intDigits);
        }
    }
    return negative ? "-" + out : out;
}

}  // namespace app
