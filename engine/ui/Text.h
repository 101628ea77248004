#pragma once
// Text: a label in DejaVu Sans (normal or bold) with alignment, wrapping and rich-text
// colour tags. Its line layout is cached until the text or the width changes.
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine::ui {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct TextRunLayout {
    std::string Text;
    std::optional<Color> Tint;
    float X = 0, Width = 0;
};
struct TextLineLayout {
    std::vector<TextRunLayout> Runs;
    float Width = 0;
};
struct TextLayout {
    std::vector<TextLineLayout> Lines;
    float LineHeight = 0;
    float Width = 0;  // widest line
    float Height() const { return LineHeight * static_cast<float>(Lines.size()); }
};

class Text : public Graphic, public ILayoutSource {
public:
    static constexpr float LINE_FACTOR = 1.15f;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size);
    bool Bold() const { return _bold; }
    void SetBold(bool bold);
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor a) { _alignment = a; }
    bool Wrap() const { return _wrap; }
    void SetWrap(bool wrap);
    bool RichTextEnabled() const { return _rich; }
    void SetRichText(bool rich);
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float s);

    /// Unwrapped width of the widest line.
    float PreferredWidth() const;
    /// Lines at the rect's current width times the line height.
    float PreferredHeight() const;
    /// Line layout at a width (ignored without wrapping).
    const TextLayout& LayoutAt(float width) const;

    void Draw(DrawContext& ctx) const override;
    float MinSize(int) const override { return 0; }
    float PreferredSize(int axis) const override { return axis == 0 ? PreferredWidth() : PreferredHeight(); }
    float FlexibleSize(int) const override { return -1; }

    std::string TypeName() const override { return "Text"; }

private:
    void Invalidate();
    TextLayout Build(float width) const;

    std::string _text;
    float _fontSize = 40;
    bool _bold = false;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _wrap = true;
    bool _rich = true;
    float _lineSpacing = 1;
    mutable TextLayout _cached;
    mutable float _cachedWidth = -1;
    mutable bool _cacheValid = false;
    mutable float _preferredWidth = -1;
};

}  // namespace engine::ui
