#pragma once
// Lays out a label's text: runs split by face (the font fallback chain), script and
// direction, lines broken where ICU's line breaker allows (between CJK characters too),
// each line's runs put in visual order by ICU's bidi algorithm, and an ellipsis for
// text that does not fit its box.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RichText.h"

namespace engine::ui {

struct TextRunLayout {
    std::string Text;  // logical order; the shaper lays out right-to-left runs itself
    std::optional<Color> Tint;
    float X = 0, Width = 0;
    int Face = 0;         // index in the font fallback chain
    bool Rtl = false;
    uint32_t Script = 0;  // ISO 15924 tag, 0 for common
    int Start = 0, End = 0;  // UTF-16 offsets of the run in the plain text
};
struct TextLineLayout {
    std::vector<TextRunLayout> Runs;  // visual order, left to right
    float Width = 0;
    int Start = 0, End = 0;  // UTF-16 offsets of the line in the plain text
    bool Rtl = false;        // the paragraph's base direction
};
struct TextLayout {
    std::vector<TextLineLayout> Lines;
    float LineHeight = 0;
    float Width = 0;  // widest line
    float FontSize = 0;
    int MissingGlyphs = 0;  // code points no face has, left out
    bool Truncated = false;  // an ellipsis stands for text that did not fit
    float Height() const { return LineHeight * static_cast<float>(Lines.size()); }
};

struct TextStyle {
    float Size = 40;
    bool Bold = false;
    float LineSpacing = 1;
    float LineFactor = 1.15f;
};

class TextShaper {
public:
    /// Lines at `width` units (negative: no wrapping).
    static TextLayout Layout(const std::vector<TextSegment>& text, const TextStyle& style, float width);
    /// As Layout, then cut to the lines that fit `height` with the last one (or any
    /// line wider than `width`) ending in an ellipsis.
    static TextLayout LayoutFitted(const std::vector<TextSegment>& text, const TextStyle& style, float width, float height,
                                   bool wrap);
    /// X (from the line's left) of a caret before UTF-16 offset `offset` of the plain
    /// text: inside a right-to-left run it counts from the run's right edge.
    static float CaretX(const TextLineLayout& line, const std::u16string& plain, int offset, const TextStyle& style);
};

}  // namespace engine::ui
