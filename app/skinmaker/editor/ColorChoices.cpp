/*
 * Keeps a short list of used colours, counts the colours of a skin into a palette, and turns hex
 * text into a colour. The three do not depend on each other: the list alone holds state, and the
 * other two work purely on their arguments.
 */
#include "app/skinmaker/editor/ColorChoices.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace app::SkinMaker {

void RecentColors::Use(engine::Color32 c) {
    // Erasing first moves a repeated colour to the front instead of listing it twice. With eight
    // colours held, a ninth different one pushes out the oldest.
    std::erase(_colors, c);
    _colors.insert(_colors.begin(), c);
    if (_colors.size() > MAX_COUNT) _colors.resize(MAX_COUNT);
}

namespace {
// Red sits in the top byte, so comparing two packed numbers compares red, then green, then blue.
uint32_t Packed(engine::Color32 c) { return (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | c.a; }
}  // namespace

std::vector<engine::Color32> SkinPalette(const std::vector<engine::Color32>& pixels, size_t max) {
    std::unordered_map<uint32_t, int> counts;
    for (const auto& p : pixels)
        if (p.a == 255) ++counts[Packed(p)];
    std::vector<std::pair<uint32_t, int>> sorted(counts.begin(), counts.end());
    // The map's order is unspecified; the second key makes equal counts come out the same way each
    // time.
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second != b.second ? a.second > b.second : a.first < b.first; });
    std::vector<engine::Color32> out;
    for (size_t i = 0; i < sorted.size() && i < max; ++i) {
        uint32_t v = sorted[i].first;
        out.push_back({static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), 255});
    }
    return out;
}

std::optional<engine::Color32> ParseHexColor(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 6 && text.size() != 8) return std::nullopt;
    std::vector<uint8_t> digits;
    for (char ch : text) {
        if (ch >= '0' && ch <= '9') digits.push_back(static_cast<uint8_t>(ch - '0'));
        else if (ch >= 'a' && ch <= 'f') digits.push_back(static_cast<uint8_t>(ch - 'a' + 10));
        else if (ch >= 'A' && ch <= 'F') digits.push_back(static_cast<uint8_t>(ch - 'A' + 10));
        else return std::nullopt;
    }
    // Times 17 doubles a digit: 8 gives 136, which is hex 88, and F gives 255.
    if (digits.size() == 3) return engine::Color32{static_cast<uint8_t>(digits[0] * 17), static_cast<uint8_t>(digits[1] * 17), static_cast<uint8_t>(digits[2] * 17), 255};
    // For "1A2B3C", byte 1 joins digits 2 and 11 into 2 * 16 + 11 = 43.
    auto byte = [&](size_t i) { return static_cast<uint8_t>(digits[2 * i] * 16 + digits[2 * i + 1]); };
    return engine::Color32{byte(0), byte(1), byte(2), digits.size() == 8 ? byte(3) : uint8_t{255}};
}

}  // namespace app::SkinMaker
