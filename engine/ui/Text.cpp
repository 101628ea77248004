/*
 * Lays out a label's text, fits it to its rect and draws it run by run. Parsed segments go through
 * TextShaper into a natural layout, which serves measuring and is the starting point for the drawn
 * one, shrunk or cut when it does not fit. Both layouts are cached in mutable members, so const
 * queries may fill them. Setters that affect shaping must go through Invalidate, or the old lines
 * stay. Alignment only moves finished lines, so it needs no new layout.
 */
#include "engine/ui/Text.h"

#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/DrawContext.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void Text::Invalidate() {
    _cacheValid = false;
    _drawnValid = false;
    _preferredWidth = -1;
    if (Owner().IsAlive()) {
        UiSystem::Of(Owner().GetScene()).MarkLayoutDirty();
        LayoutGroup::ChildInputsChanged(Owner());
    }
}

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    Invalidate();
}
void Text::SetFontSize(float size) { if (size != _fontSize) { _fontSize = size; Invalidate(); } }
void Text::SetBold(bool bold) { if (bold != _bold) { _bold = bold; Invalidate(); } }
void Text::SetWrap(bool wrap) { if (wrap != _wrap) { _wrap = wrap; Invalidate(); } }
void Text::SetRichText(bool rich) { if (rich != _rich) { _rich = rich; Invalidate(); } }
void Text::SetLineSpacing(float s) { if (s != _lineSpacing) { _lineSpacing = s; Invalidate(); } }
void Text::SetMinFontSize(float size) { if (size != _minFontSize) { _minFontSize = size; Invalidate(); } }
void Text::SetEllipsis(bool on) { if (on != _ellipsis) { _ellipsis = on; Invalidate(); } }

float Text::PreferredWidth() const {
    // A negative width marks the value as not yet measured; Build(-1) lays the text out without a
    // wrapping limit.
    if (_preferredWidth < 0) _preferredWidth = Build(-1).Width;
    return _preferredWidth;
}

float Text::PreferredHeight() const { return LayoutAt(Rect().Size().x).Height(); }

const TextLayout& Text::LayoutAt(float width) const {
    // Without wrapping, every width shares the key -1, so resizing the rect does not shape the
    // text again. There is one cache slot: a call with another width overwrites the layout that an
    // earlier reference points to.
    if (!_wrap) width = -1;
    if (!_cacheValid || width != _cachedWidth) {
        _cached = Build(width);
        _cachedWidth = width;
        _cacheValid = true;
    }
    return _cached;
}

TextStyle Text::Style(float size) const { return {size, _bold, _lineSpacing, LINE_FACTOR}; }

TextLayout Text::Build(float width) const { return TextShaper::Layout(RichText::Parse(_text, _rich), Style(_fontSize), width); }

const TextLayout& Text::DrawnLayout() const {
    UiRect r = Rect().Rect();
    if (_drawnValid && r.w == _drawnW && r.h == _drawnH) return _drawn;
    _drawnW = r.w;
    _drawnH = r.h;
    _drawnValid = true;
    const TextLayout& natural = LayoutAt(r.w);
    auto fits = [&](const TextLayout& l) { return l.Width <= r.w + 0.5f && l.Height() <= std::max(r.h, l.LineHeight) + 0.5f; };
    // A rect with no room yet (before the layout pass) takes the text as it is.
    if (r.w <= 0 || fits(natural) || (!_ellipsis && _minFontSize <= 0)) {
        _drawn = natural;
        return _drawn;
    }
    auto segments = RichText::Parse(_text, _rich);
    float size = _fontSize;
    if (_minFontSize > 0 && _minFontSize < _fontSize) {
        // Each step takes a tenth off and stops exactly at the minimum: 40 with a minimum of 30
        // tries 36, 32.4 and 30. The first size that fits is used; at the minimum, text that is
        // still too big goes on to the ellipsis with size left at 30.
        while (size > _minFontSize) {
            size = std::max(_minFontSize, size * 0.9f);
            TextLayout shrunk = TextShaper::Layout(segments, Style(size), _wrap ? r.w : -1);
            if (fits(shrunk) || size <= _minFontSize) {
                _drawn = std::move(shrunk);
                if (fits(_drawn) || !_ellipsis) return _drawn;
                break;
            }
        }
    }
    if (_ellipsis) _drawn = TextShaper::LayoutFitted(segments, Style(size), r.w, r.h, _wrap);
    return _drawn;
}

float Text::CaretX(int offset) const {
    const std::string plain = _rich ? RichText::Plain(_text) : _text;
    offset = std::clamp(offset, 0, static_cast<int>(plain.size()));
    // The offset counts UTF-8 bytes but the line ranges count UTF-16 units, so the text before the
    // caret is converted to find its length: after a two-byte é the offset is 2 and the unit index
    // 1.
    icu::UnicodeString before = icu::UnicodeString::fromUTF8(icu::StringPiece(plain.data(), offset));
    icu::UnicodeString all = icu::UnicodeString::fromUTF8(plain);
    std::u16string units(reinterpret_cast<const char16_t*>(all.getBuffer()), static_cast<size_t>(all.length()));
    int at = before.length();
    const TextLayout& layout = DrawnLayout();
    if (layout.Lines.empty()) return 0;
    const TextLineLayout* line = &layout.Lines.front();
    // The first match wins, so an index at the end of one line and the start of the next stays on
    // the earlier one.
    for (auto& l : layout.Lines)
        if (at >= l.Start && at <= l.End) { line = &l; break; }
    UiRect r = Rect().Rect();
    // TextAnchor runs row by row in threes, so the remainder gives the column and the quotient the
    // row: MiddleRight is 5, column 2 and row 1. Reordering the enum would break this.
    int col = static_cast<int>(_alignment) % 3;
    float x0 = col == 0 ? 0 : (col == 1 ? (r.w - line->Width) / 2 : r.w - line->Width);
    return x0 + TextShaper::CaretX(*line, units, at, Style(layout.FontSize));
}

UiRect Text::DrawnRect() const {
    UiRect r = Rect().Rect();
    const TextLayout& layout = DrawnLayout();
    if (layout.Lines.empty()) return {r.x, r.y, 0, 0};
    int a = static_cast<int>(_alignment);
    int col = a % 3, row = a / 3;
    float blockH = layout.Height();
    // Y grows upwards. A block 40 high centred in a rect 100 high from y = 0 has its top at 70 and
    // covers 30 to 70. Draw places its lines by the same formulas, so the two must change
    // together.
    float top = row == 0 ? r.YMax() : (row == 1 ? r.y + (r.h + blockH) / 2 : r.y + blockH);
    float x0 = 1e30f, x1 = -1e30f;
    for (auto& line : layout.Lines) {
        float x = col == 0 ? r.x : (col == 1 ? r.x + (r.w - line.Width) / 2 : r.XMax() - line.Width);
        x0 = std::min(x0, x);
        x1 = std::max(x1, x + line.Width);
    }
    return {x0, top - blockH, std::max(0.0f, x1 - x0), blockH};
}

void Text::Draw(DrawContext& ctx) const {
    if (_text.empty()) return;
    UiRect r = Rect().Rect();
    const TextLayout& layout = DrawnLayout();
    int a = static_cast<int>(_alignment);
    int col = a % 3, row = a / 3;
    float blockH = layout.Height();
    float top = row == 0 ? r.YMax() : (row == 1 ? r.y + (r.h + blockH) / 2 : r.y + blockH);
    Color base = DrawColor();
    for (size_t i = 0; i < layout.Lines.size(); ++i) {
        const TextLineLayout& line = layout.Lines[i];
        float x = col == 0 ? r.x : (col == 1 ? r.x + (r.w - line.Width) / 2 : r.XMax() - line.Width);
        float y = top - layout.LineHeight * static_cast<float>(i);
        for (auto& run : line.Runs) {
            // Runs of spaces alone leave nothing to draw, and since each run carries its own X,
            // skipping one does not shift the others.
            if (run.Text.find_first_not_of(' ') == std::string::npos) continue;
            // A tag's colour replaces the label's, but its alpha is multiplied by the label's, so
            // tagged words fade along with the rest.
            Color c = run.Tint ? Color{run.Tint->r, run.Tint->g, run.Tint->b, run.Tint->a * base.a} : base;
            ctx.TextRun({run.Text, layout.FontSize, _bold, run.Face, run.Rtl, run.Script}, {x + run.X, y}, c);
        }
    }
}

}  // namespace engine::ui
