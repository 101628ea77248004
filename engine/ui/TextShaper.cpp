/*
 * Turns coloured text segments into lines of positioned runs. The segments are flattened into one
 * UTF-16 buffer, which is cut into paragraphs at newlines, wrapped against measured widths, and
 * split into runs placed from left to right. The bidi objects and the line breaker read that
 * buffer in place, so it must stay unchanged while they work. LayoutFitted starts from the
 * ordinary layout and then rebuilds only the lines that need an ellipsis. CaretX goes the other
 * way, from a text offset to a horizontal position, by measuring the start of a run.
 */
#include "engine/ui/TextShaper.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/ui/FontCache.h"

namespace engine::ui {

namespace {

constexpr char16_t ELLIPSIS = u'\u2026';

/// The label's plain text in UTF-16 with the colour of every unit.
struct Source {
    // Units and Tint keep the same length; Itemize reads Tint at the index of a code point's first
    // unit.
    std::u16string Units;
    std::vector<int> Tint;  // index in Palette per unit, -1: the label's colour
    std::vector<std::optional<Color>> Palette;
};

// Each coloured segment adds its own Palette entry, even when a colour repeats. "Score " without a
// colour followed by a red "10" gives eight units, a Tint of six -1 and two 0, and one Palette
// entry.
Source Flatten(const std::vector<TextSegment>& segments) {
    Source s;
    for (auto& seg : segments) {
        icu::UnicodeString u = icu::UnicodeString::fromUTF8(seg.Text);
        int tint = -1;
        if (seg.Tint) {
            tint = static_cast<int>(s.Palette.size());
            s.Palette.push_back(seg.Tint);
        }
        s.Units.append(reinterpret_cast<const char16_t*>(u.getBuffer()), static_cast<size_t>(u.length()));
        s.Tint.insert(s.Tint.end(), static_cast<size_t>(u.length()), tint);
    }
    return s;
}

// Packs ICU's four-letter script name with the first letter in the top byte: "Latn" becomes
// 0x4C61746E. Common and inherited code points, such as spaces and ASCII digits, give 0, which
// Itemize lets into a run of any script.
uint32_t ScriptTag(UChar32 cp) {
    UErrorCode err = U_ZERO_ERROR;
    UScriptCode code = uscript_getScript(cp, &err);
    if (U_FAILURE(err) || code == USCRIPT_COMMON || code == USCRIPT_INHERITED || code == USCRIPT_UNKNOWN) return 0;
    const char* name = uscript_getShortName(code);
    if (!name || std::char_traits<char>::length(name) != 4) return 0;
    return static_cast<uint32_t>(name[0]) << 24 | static_cast<uint32_t>(name[1]) << 16 | static_cast<uint32_t>(name[2]) << 8 |
           static_cast<uint32_t>(name[3]);
}

// Four bytes is the longest UTF-8 form of a code point. A lone surrogate sets err and adds
// nothing.
void AppendUtf8(std::string& out, UChar32 cp) {
    char buf[4];
    int32_t n = 0;
    UBool err = false;
    U8_APPEND(reinterpret_cast<uint8_t*>(buf), n, 4, cp, err);
    if (!err) out.append(buf, static_cast<size_t>(n));
}

// Keeps the source and style by reference, so both must outlive the builder.
class LineBuilder {
public:
    LineBuilder(const Source& s, const TextStyle& style) : _s(s), _style(style), _fonts(FontCache::Instance()) {}

    // Only Line counts here. Width itemizes the same text again and again during wrapping, so it
    // passes count as false to keep the total from growing with each measurement.
    int Missing = 0;

    /// Runs of [a, b) split by face, script and colour, in logical order.
    std::vector<TextRunLayout> Itemize(int a, int b, bool rtl, bool count) {
        std::vector<TextRunLayout> runs;
        int i = a;
        while (i < b) {
            UChar32 cp;
            int at = i;
            U16_NEXT(_s.Units.data(), i, b, cp);
            int tint = _s.Tint[static_cast<size_t>(at)];
            std::optional<Color> colour = tint < 0 ? std::nullopt : _s.Palette[static_cast<size_t>(tint)];
            uint32_t script = ScriptTag(cp);
            TextRunLayout* cur = runs.empty() ? nullptr : &runs.back();
            int face;
            // Spaces, digits and punctuation stay in the face of their run when it has them.
            if (cur && script == 0 && _fonts.Has(cur->Face, _style.Bold, static_cast<char32_t>(cp))) face = cur->Face;
            else face = _fonts.FaceFor(static_cast<char32_t>(cp), _style.Bold);
            if (face == FontCache::NO_FACE) {
                if (count) ++Missing;
                // A skipped code point does not end the run: the next one can still join it, and
                // Start to End then spans units that Text lacks.
                continue;
            }
            // Colours are compared by value, so neighbouring segments of one colour can share a
            // run. In "(a" the bracket opens a run with script 0; the letter joins if its face
            // matches and gives the run its script. A Cyrillic letter after that starts a new run.
            bool same = cur && cur->Face == face && cur->Tint == colour && (script == 0 || cur->Script == 0 || cur->Script == script);
            if (!same) {
                runs.push_back({"", colour, 0, 0, face, rtl, script, at, at});
                cur = &runs.back();
            } else if (cur->Script == 0) {
                cur->Script = script;
            }
            AppendUtf8(cur->Text, cp);
            cur->End = i;
        }
        // Measured once each run is complete, because shaping can make a string wider or narrower
        // than the sum of its characters.
        for (auto& r : runs) r.Width = _fonts.Measure(r.Text, _style.Size, _style.Bold, r.Face, r.Rtl, r.Script);
        return runs;
    }

    float Width(int a, int b, bool rtl) {
        float w = 0;
        for (auto& r : Itemize(a, b, rtl, false)) w += r.Width;
        return w;
    }

    /// The line [a, b) of the paragraph `para` (which starts at p0), in visual order.
    TextLineLayout Line(UBiDi* para, int p0, int a, int b) {
        TextLineLayout line;
        line.Start = a;
        line.End = b;
        line.Rtl = (ubidi_getParaLevel(para) & 1) != 0;
        if (a >= b) return line;
        UErrorCode err = U_ZERO_ERROR;
        std::unique_ptr<UBiDi, decltype(&ubidi_close)> bidi(ubidi_open(), ubidi_close);
        // ICU counts from the paragraph's start here, but from the line's start in the visual runs
        // below. With p0 = 10 and a = 15 the line begins at 5, and a visual run at 2 begins at
        // unit 17.
        ubidi_setLine(para, a - p0, b - p0, bidi.get(), &err);
        int32_t n = U_SUCCESS(err) ? ubidi_countRuns(bidi.get(), &err) : 0;
        if (U_FAILURE(err)) {
            Log::Warning("Bidi pass failed ({}); the line stays in logical order", u_errorName(err));
            Append(line, Itemize(a, b, false, true));
            return line;
        }
        for (int32_t r = 0; r < n; ++r) {
            int32_t start = 0, length = 0;
            bool rtl = ubidi_getVisualRun(bidi.get(), r, &start, &length) == UBIDI_RTL;
            auto runs = Itemize(a + start, a + start + length, rtl, true);
            // Itemize returns logical order, but the first piece of a right-to-left run belongs at
            // its right end. Append places pieces from the left, so they go in backwards.
            if (rtl) std::reverse(runs.begin(), runs.end());
            Append(line, std::move(runs));
        }
        return line;
    }

private:
    // The line's width so far is the next run's X: runs of 30 and 20 get X 0 and 30 and leave a
    // width of 50.
    static void Append(TextLineLayout& line, std::vector<TextRunLayout> runs) {
        for (auto& r : runs) {
            r.X = line.Width;
            line.Width += r.Width;
            line.Runs.push_back(std::move(r));
        }
    }

    const Source& _s;
    const TextStyle& _style;
    FontCache& _fonts;
};

// ICU keeps a pointer to the text instead of copying it, so the Source must outlive this object.
// The base direction comes from the first strong character, left to right if there is none. Check
// Ok before using Bidi.
struct Paragraph {
    std::unique_ptr<UBiDi, decltype(&ubidi_close)> Bidi{ubidi_open(), ubidi_close};
    bool Ok = false;
    Paragraph(const Source& s, int p0, int p1) {
        UErrorCode err = U_ZERO_ERROR;
        ubidi_setPara(Bidi.get(), reinterpret_cast<const UChar*>(s.Units.data()) + p0, p1 - p0, UBIDI_DEFAULT_LTR, nullptr, &err);
        Ok = U_SUCCESS(err);
    }
};

bool IsSpace(char16_t c) { return u_isWhitespace(c) && c != u'\u00A0'; }

// Stops at a, so a range of nothing but spaces comes back empty.
int TrimEnd(const Source& s, int a, int b) {
    while (b > a && IsSpace(s.Units[static_cast<size_t>(b - 1)])) --b;
    return b;
}

/// The line breaker for the default locale; making one loads its rules, so it is kept.
icu::BreakIterator* LineBreaker() {
    static thread_local std::unique_ptr<icu::BreakIterator> breaker;
    static thread_local bool tried = false;
    if (!tried) {
        // Set before the attempt, so a failure is logged once per thread and not retried on each
        // layout.
        tried = true;
        UErrorCode err = U_ZERO_ERROR;
        breaker.reset(icu::BreakIterator::createLineInstance(icu::Locale::getDefault(), err));
        if (U_FAILURE(err)) {
            Log::Warning("No line breaker ({}); lines break only at their ends", u_errorName(err));
            breaker.reset();
        }
    }
    return breaker.get();
}

TextLayout LayoutSource(const Source& s, const TextStyle& style, float width) {
    TextLayout layout;
    layout.FontSize = style.Size;
    layout.LineHeight = style.Size * style.LineFactor * style.LineSpacing;
    if (s.Units.empty()) return layout;
    LineBuilder builder(s, style);
    // Without a breaker, because the width is negative or loading failed, each paragraph becomes
    // one line.
    icu::BreakIterator* breaker = width >= 0 ? LineBreaker() : nullptr;
    const int n = static_cast<int>(s.Units.size());
    int p0 = 0;
    // Going on to p0 == n gives text that ends in a newline its blank last line: "a\n" makes the
    // paragraphs [0, 1) and [2, 2).
    while (p0 <= n) {
        int p1 = p0;
        while (p1 < n && s.Units[static_cast<size_t>(p1)] != u'\n') ++p1;
        Paragraph para(s, p0, p1);
        auto emit = [&](int a, int b, bool wrapped) {
            if (!para.Ok) return;
            layout.Lines.push_back(builder.Line(para.Bidi.get(), p0, a, wrapped ? TrimEnd(s, a, b) : b));
            // Line stored the trimmed end. Putting b back keeps the offsets of the dropped spaces
            // inside this line's range.
            layout.Lines.back().End = b;
        };
        if (!para.Ok) Log::Warning("Bidi pass failed on a paragraph; it is left out");
        if (!breaker || p1 == p0) {
            emit(p0, p1, false);
        } else {
            // A read-only alias of the paragraph, not a copy. The breaker refers to it, so it must
            // live until the loop ends. Positions from the breaker count from p0.
            icu::UnicodeString text(false, reinterpret_cast<const UChar*>(s.Units.data()) + p0, p1 - p0);
            breaker->setText(text);
            int lineStart = p0;
            float lineW = 0;
            int prev = p0;
            for (int32_t pos = breaker->next(); pos != icu::BreakIterator::DONE; pos = breaker->next()) {
                int a = prev, b = p0 + pos;
                prev = b;
                bool rtl = para.Ok && (ubidi_getLevelAt(para.Bidi.get(), a - p0) & 1);
                // Trailing spaces may hang over the edge, so the fit test leaves them out while
                // lineW includes them. At width 100, with words of 45 and spaces of 8, 53 + 45 =
                // 98 fits, then 106 + 45 = 151 starts a new line.
                float trimmed = builder.Width(a, TrimEnd(s, a, b), rtl);
                if (lineStart < a && lineW + trimmed > width + 0.01f) {
                    emit(lineStart, a, true);
                    lineStart = a;
                    lineW = 0;
                }
                if (lineStart == a && trimmed > width + 0.01f) {
                    // A word wider than the line: break it between characters.
                    int i = a;
                    while (i < b) {
                        int j = i, last = i;
                        while (j < b) {
                            int k = j;
                            U16_FWD_1(s.Units.data(), k, b);
                            // The j > i test lets the first code point through whatever its width,
                            // so the outer loop advances even in a box narrower than one
                            // character.
                            if (j > i && builder.Width(i, k, rtl) > width + 0.01f) break;
                            last = j = k;
                        }
                        if (last >= b) break;
                        emit(i, last, true);
                        i = last;
                    }
                    // The last piece is not emitted yet: it opens the current line, and following
                    // words may join it.
                    lineStart = i;
                    lineW = builder.Width(i, b, rtl);
                    continue;
                }
                lineW += builder.Width(a, b, rtl);
            }
            emit(lineStart, p1, false);
        }
        p0 = p1 + 1;
    }
    layout.MissingGlyphs = builder.Missing;
    for (auto& line : layout.Lines) layout.Width = std::max(layout.Width, line.Width);
    return layout;
}

/// [a, b) of the text followed by an ellipsis, as much of it as fits `width`.
TextLineLayout Ellipsized(const Source& s, const TextStyle& style, int a, int b, float width, int& missing) {
    b = TrimEnd(s, a, b);
    std::vector<int> cuts;  // code point boundaries
    for (int i = a; i < b;) {
        cuts.push_back(i);
        U16_FWD_1(s.Units.data(), i, b);
    }
    cuts.push_back(b);
    auto build = [&](int end) {
        Source part;
        part.Palette = s.Palette;
        int e = TrimEnd(s, a, end);
        part.Units = s.Units.substr(static_cast<size_t>(a), static_cast<size_t>(e - a));
        part.Tint.assign(s.Tint.begin() + a, s.Tint.begin() + e);
        part.Units += ELLIPSIS;
        // The ellipsis takes the colour of the last kept unit, or of the first unit when nothing
        // is kept.
        part.Tint.push_back(e > a ? s.Tint[static_cast<size_t>(e - 1)] : (a < static_cast<int>(s.Tint.size()) ? s.Tint[static_cast<size_t>(a)] : -1));
        return LayoutSource(part, style, -1);
    };
    // The longest prefix whose line with the ellipsis fits.
    size_t lo = 0, hi = cuts.size() - 1;
    // Binary search over the cuts. With cuts 0 to 4 and room for two characters, mid 2 fits, mid 3
    // does not, and lo ends at 2. Rounding mid up matters: with lo 2 and hi 3, rounding down would
    // test 2 forever. Cut 0 is not tested, so the bare ellipsis is the fallback even if it is too
    // wide.
    while (lo < hi) {
        size_t mid = (lo + hi + 1) / 2;
        if (build(cuts[mid]).Width <= width + 0.01f) lo = mid;
        else hi = mid - 1;
    }
    TextLayout best = build(cuts[lo]);
    missing += best.MissingGlyphs;
    TextLineLayout line = best.Lines.empty() ? TextLineLayout{} : std::move(best.Lines.front());
    line.Start = a;
    line.End = cuts[lo];
    return line;
}

}  // namespace

float TextShaper::CaretX(const TextLineLayout& line, const std::u16string& plain, int offset, const TextStyle& style) {
    const TextRunLayout* last = nullptr;
    for (auto& run : line.Runs) {
        if (offset < run.Start || offset > run.End) continue;
        // With runs [0, 3) and [3, 6), offset 3 touches both; the first is kept only if no later
        // run claims the offset.
        if (offset == run.End && last == nullptr) { last = &run; continue; }  // prefer the run that starts there
        last = &run;
        break;
    }
    // Offsets no run touches, such as those within spaces trimmed at a wrap, go to the line's
    // start or end edge, mirrored for a right-to-left paragraph.
    if (!last) return offset <= line.Start ? (line.Rtl ? line.Width : 0) : (line.Rtl ? 0 : line.Width);
    // The run's text up to the offset (code points no face has are not in it).
    std::string prefix;
    FontCache& fonts = FontCache::Instance();
    for (int i = last->Start; i < offset && i < static_cast<int>(plain.size());) {
        UChar32 cp;
        U16_NEXT(plain.data(), i, static_cast<int>(plain.size()), cp);
        if (fonts.FaceFor(static_cast<char32_t>(cp), style.Bold) != FontCache::NO_FACE) AppendUtf8(prefix, cp);
    }
    float w = fonts.Measure(prefix, style.Size, style.Bold, last->Face, last->Rtl, last->Script);
    // For a run at X 10 with width 50 and a prefix of 20, the caret is at 30 left to right and at
    // 40 right to left.
    return last->Rtl ? last->X + last->Width - w : last->X + w;
}

TextLayout TextShaper::Layout(const std::vector<TextSegment>& text, const TextStyle& style, float width) {
    return LayoutSource(Flatten(text), style, width);
}

TextLayout TextShaper::LayoutFitted(const std::vector<TextSegment>& text, const TextStyle& style, float width, float height,
                                    bool wrap) {
    Source s = Flatten(text);
    TextLayout layout = LayoutSource(s, style, wrap ? width : -1);
    // A width of 0 or less turns fitting off entirely, the height limit included.
    if (width <= 0 || layout.Lines.empty()) return layout;
    // The half unit absorbs rounding: with lines of 46, a height of 91.6 still holds two. At least
    // one line is kept however small the height.
    size_t maxLines = std::max<size_t>(1, static_cast<size_t>(std::floor((height + 0.5f) / layout.LineHeight)));
    bool cut = layout.Lines.size() > maxLines;
    if (cut) layout.Lines.resize(maxLines);
    for (size_t i = 0; i < layout.Lines.size(); ++i) {
        TextLineLayout& line = layout.Lines[i];
        // The last kept line of a cut text gets an ellipsis even if it fits, to show that more
        // followed.
        if (line.Width <= width + 0.5f && !(cut && i + 1 == layout.Lines.size())) continue;
        int missing = 0;
        line = Ellipsized(s, style, line.Start, line.End, width, missing);
        layout.Truncated = true;
    }
    if (layout.Truncated || cut) {
        // A dropped or shortened line may have been the widest, so the maximum is taken afresh.
        layout.Width = 0;
        for (auto& line : layout.Lines) layout.Width = std::max(layout.Width, line.Width);
    }
    return layout;
}

}  // namespace engine::ui
