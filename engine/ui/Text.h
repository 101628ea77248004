#pragma once
// Text: a label (normal or bold, any script through the font fallback chain) with
// alignment, wrapping and rich-text colour tags. It keeps inside its rect: it shrinks
// down to its minimum font size, then ends with an ellipsis. Its line layout is cached
// until the text, the size or the rect changes.
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextShaper.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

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
    /// Shrinks down to this size before the ellipsis; 0 (the default) never shrinks.
    float MinFontSize() const { return _minFontSize; }
    void SetMinFontSize(float size);
    /// Text that does not fit ends with an ellipsis (default); off, it is drawn whole.
    bool Ellipsis() const { return _ellipsis; }
    void SetEllipsis(bool on);

    /// Unwrapped width of the widest line.
    float PreferredWidth() const;
    /// Lines at the rect's current width times the line height.
    float PreferredHeight() const;
    /// Line layout at a width (ignored without wrapping).
    const TextLayout& LayoutAt(float width) const;
    /// The layout drawn in the current rect: shrunk and cut as the label allows.
    const TextLayout& DrawnLayout() const;
    /// The rect (local units) the drawn lines cover.
    UiRect DrawnRect() const;
    /// X (local units, from the rect's left) of a caret before byte `offset` of the
    /// text, on the drawn line that holds it: where a user expects it in mixed and
    /// right-to-left text.
    float CaretX(int offset) const;

    /// Shapes the text anew at the next layout (a font face came that it may need).
    void Reshape() { Invalidate(); }

    void Draw(DrawContext& ctx) const override;
    float MinSize(int) const override { return 0; }
    float PreferredSize(int axis) const override { return axis == 0 ? PreferredWidth() : PreferredHeight(); }
    float FlexibleSize(int) const override { return -1; }

    std::string TypeName() const override { return "Text"; }

private:
    void Invalidate();
    TextLayout Build(float width) const;
    TextStyle Style(float size) const;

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
    float _minFontSize = 0;
    bool _ellipsis = true;
    mutable TextLayout _drawn;
    mutable float _drawnW = -1, _drawnH = -1;
    mutable bool _drawnValid = false;
};

}  // namespace engine::ui
