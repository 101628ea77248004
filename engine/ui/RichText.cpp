/*
 * Cuts a label into runs of one tint each in three passes: collect the tags, pair them through a
 * stack, then walk the pairs and cut the text at them. A tag without a partner is not cut out, so
 * it lands in the surrounding run as typed. Plain joins the runs of the same parse, so both agree
 * on what counts as a tag.
 */
#include "engine/ui/RichText.h"

#include <cstdlib>
#include <map>

namespace engine::ui {

std::optional<Color> RichText::ParseColor(const std::string& v) {
    static const std::map<std::string, Color> names = {
        {"blue", {0, 0, 1, 1}},   {"red", {1, 0, 0, 1}},       {"green", {0, 0.5f, 0, 1}},
        {"lime", {0, 1, 0, 1}},   {"black", {0, 0, 0, 1}},     {"white", {1, 1, 1, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"orange", {1, 0.65f, 0, 1}}, {"cyan", {0, 1, 1, 1}}, {"magenta", {1, 0, 1, 1}}};
    if (auto it = names.find(v); it != names.end()) return it->second;
    if (v.size() != 7 && v.size() != 9) return std::nullopt;
    if (v[0] != '#') return std::nullopt;
    // strtol would take a sign or a blank and stop quietly at a bad digit, so each digit is
    // checked first. "#FF8000" then gives 1, 0.502, 0 and alpha 1.
    for (size_t i = 1; i < v.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(v[i]))) return std::nullopt;
    auto byte = [&](size_t i) { return static_cast<float>(std::strtol(v.substr(i, 2).c_str(), nullptr, 16)) / 255.0f; };
    return Color{byte(1), byte(3), byte(5), v.size() == 9 ? byte(7) : 1.0f};
}

std::vector<TextSegment> RichText::Parse(const std::string& text, bool rich) {
    if (!rich || text.find('<') == std::string::npos) return {{text, std::nullopt}};
    // Find the tags, then pair opens with closes; unpaired ones are plain text.
    struct Tag { size_t Begin, End; bool Open; std::optional<Color> Tint; bool Used = false; };
    std::vector<Tag> tags;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') continue;
        size_t close = text.find('>', i);
        if (close == std::string::npos) break;
        std::string body = text.substr(i + 1, close - i - 1);
        if (body == "/color") tags.push_back({i, close + 1, false, std::nullopt});
        else if (body.rfind("color=", 0) == 0) {
            std::string value = body.substr(6);
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
                value = value.substr(1, value.size() - 2);
            // A colour that does not parse leaves no tag, so its close pairs with an outer open:
            // after red and then an unknown name, the first close ends red and the second stays as
            // text.
            if (auto c = ParseColor(value)) tags.push_back({i, close + 1, true, c});
        }
    }
    std::vector<size_t> stack;
    for (size_t t = 0; t < tags.size(); ++t) {
        if (tags[t].Open) stack.push_back(t);
        else if (!stack.empty()) {
            tags[stack.back()].Used = tags[t].Used = true;
            stack.pop_back();
        }
    }
    std::vector<TextSegment> out;
    std::vector<Color> tints;
    size_t pos = 0;
    auto emit = [&](size_t end) {
        if (end <= pos) return;
        std::optional<Color> tint = tints.empty() ? std::nullopt : std::optional<Color>(tints.back());
        // Neighbouring pieces of equal tint join, so an empty pair of tags does not split a run.
        if (!out.empty() && out.back().Tint == tint) out.back().Text += text.substr(pos, end - pos);
        else out.push_back({text.substr(pos, end - pos), tint});
    };
    for (auto& tag : tags) {
        if (!tag.Used) continue;
        emit(tag.Begin);
        // A used close comes after its own open, so the pop never meets an empty list.
        if (tag.Open) tints.push_back(*tag.Tint);
        else tints.pop_back();
        pos = tag.End;
    }
    emit(text.size());
    return out;
}

std::string RichText::Plain(const std::string& text) {
    std::string out;
    for (auto& s : Parse(text, true)) out += s.Text;
    return out;
}

}  // namespace engine::ui
