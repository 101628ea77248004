#include "engine/ui/Text.h"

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

float Text::PreferredWidth() const {
    if (_preferredWidth < 0) _preferredWidth = Build(-1).Width;
    return _preferredWidth;
}

float Text::PreferredHeight() const { return LayoutAt(Rect().Size().x).Height(); }

const TextLayout& Text::LayoutAt(float width) const {
    if (!_wrap) width = -1;
    if (!_cacheValid || width != _cachedWidth) {
        _cached = Build(width);
        _cachedWidth = width;
        _cacheValid = true;
    }
    return _cached;
}

TextLayout Text::Build(float width) const {
    FontCache& fonts = FontCache::Instance();
    TextLayout layout;
    layout.LineHeight = _fontSize * LINE_FACTOR * _lineSpacing;
    layout.Lines.emplace_back();
    // Tokens: words, runs of blanks and line breaks, each with its colour.
    struct Token { std::string Text; std::optional<Color> Tint; bool Space; bool Break; };
    std::vector<Token> tokens;
    for (auto& seg : RichText::Parse(_text, _rich)) {
        const std::string& s = seg.Text;
        size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '\n') { tokens.push_back({"", seg.Tint, false, true}); ++i; continue; }
            bool space = s[i] == ' ';
            size_t j = i;
            while (j < s.size() && s[j] != '\n' && (s[j] == ' ') == space) ++j;
            tokens.push_back({s.substr(i, j - i), seg.Tint, space, false});
            i = j;
        }
    }
    float spaceWidth = fonts.Measure(" ", _fontSize, _bold);
    auto append = [&](TextLineLayout& line, const Token& t, float w) {
        if (!line.Runs.empty() && line.Runs.back().Tint == t.Tint) {
            line.Runs.back().Text += t.Text;
            line.Runs.back().Width += w;
        } else {
            line.Runs.push_back({t.Text, t.Tint, line.Width, w});
        }
        line.Width += w;
    };
    for (auto& t : tokens) {
        if (t.Break) { layout.Lines.emplace_back(); continue; }
        float w = t.Space ? spaceWidth * static_cast<float>(t.Text.size()) : fonts.Measure(t.Text, _fontSize, _bold);
        TextLineLayout* line = &layout.Lines.back();
        if (width >= 0 && !t.Space && line->Width > 0 && line->Width + w > width + 0.01f) {
            // Wrap: drop the trailing blanks of the full line.
            while (!line->Runs.empty() && !line->Runs.back().Text.empty() && line->Runs.back().Text.back() == ' ') {
                line->Runs.back().Text.pop_back();
                line->Runs.back().Width -= spaceWidth;
                line->Width -= spaceWidth;
                if (line->Runs.back().Text.empty()) line->Runs.pop_back();
            }
            layout.Lines.emplace_back();
            line = &layout.Lines.back();
        }
        if (t.Space && line->Width == 0 && layout.Lines.size() > 1 && width >= 0) continue;  // no blanks at a wrapped line's start
        append(*line, t, w);
    }
    if (_text.empty()) layout.Lines.clear();
    for (auto& line : layout.Lines) layout.Width = std::max(layout.Width, line.Width);
    return layout;
}

void Text::Draw(DrawContext& ctx) const {
    if (_text.empty()) return;
    UiRect r = Rect().Rect();
    const TextLayout& layout = LayoutAt(r.w);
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
            if (run.Text.find_first_not_of(' ') == std::string::npos) continue;
            Color c = run.Tint ? Color{run.Tint->r, run.Tint->g, run.Tint->b, run.Tint->a * base.a} : base;
            ctx.TextRun(run.Text, _fontSize, _bold, {x + run.X, y}, c);
        }
    }
}

}  // namespace engine::ui
