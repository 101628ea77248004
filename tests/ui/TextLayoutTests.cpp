// Text layout through the real fonts: fallback faces per script, visual order of mixed
// right-to-left lines, line breaks between CJK characters, and labels that keep inside
// their rect by shrinking or an ellipsis.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/FontCache.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextShaper.h"
#include "engine/ui/UiSystem.h"
#include "tests/ui/UiTestRuntime.h"

using namespace engine::ui;

namespace {

TextLayout Lay(const std::string& text, float width = -1, float size = 40) {
    return TextShaper::Layout({{text, std::nullopt}}, TextStyle{size}, width);
}

std::vector<std::string> VisualRuns(const TextLayout& l) {
    std::vector<std::string> runs;
    for (auto& r : l.Lines.at(0).Runs) runs.push_back(r.Text);
    return runs;
}

TEST(TextLayout, EveryScriptFindsAFaceAndFallbackScriptsLeaveThePrimaryFace) {
    struct Case { const char* name; std::string text; bool fallback; };
    const std::vector<Case> cases = {
        {"latin", "Crème brûlée Ærø Łódź", false},
        {"cyrillic", "Привет, мир", false},
        {"greek", "Καλημέρα κόσμε", false},
        {"arabic", "مرحبا بالعالم", false},
        {"hebrew", "שלום עולם", false},
        {"devanagari", "नमस्ते दुनिया", true},
        {"chinese", "你好世界", true},
        {"japanese", "こんにちは世界", true},
        {"korean", "안녕하세요", true},
        {"emoji", "😀🎮", true},
    };
    for (auto& c : cases) {
        TextLayout l = Lay(c.text);
        EXPECT_EQ(l.MissingGlyphs, 0) << c.name;
        ASSERT_EQ(l.Lines.size(), 1u) << c.name;
        bool anyFallback = false;
        for (auto& r : l.Lines[0].Runs) anyFallback |= r.Face != 0;
        EXPECT_EQ(anyFallback, c.fallback) << c.name;
        EXPECT_GT(l.Width, 0) << c.name;
    }
}

TEST(TextLayout, ACodePointNoFaceHasIsCountedAndLeftOut) {
    TextLayout l = Lay("a\U0010FFFDb");  // a private-use code point no font maps
    EXPECT_EQ(l.MissingGlyphs, 1);
    std::string drawn;
    for (auto& r : l.Lines.at(0).Runs) drawn += r.Text;
    EXPECT_EQ(drawn.find("\U0010FFFD"), std::string::npos);
}

TEST(TextLayout, MixedArabicAndLatinRunsAreInVisualOrder) {
    // A Latin paragraph keeps its words left to right with the Arabic run in between.
    TextLayout ltr = Lay("Pack مرحبا سلام v2");
    auto runs = VisualRuns(ltr);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0], "Pack ");
    EXPECT_EQ(runs[1], "مرحبا سلام");  // logical text, shaped right to left
    EXPECT_TRUE(ltr.Lines[0].Runs[1].Rtl);
    EXPECT_EQ(runs[2], " v2");
    EXPECT_FALSE(ltr.Lines[0].Rtl);

    // An Arabic paragraph starts at the right: its first word is the rightmost run.
    TextLayout rtl = Lay("مرحبا Steve سلام");
    runs = VisualRuns(rtl);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_TRUE(rtl.Lines[0].Rtl);
    EXPECT_EQ(runs[0], " سلام");  // the blanks between take the paragraph's direction
    EXPECT_EQ(runs[1], "Steve");
    EXPECT_EQ(runs[2], "مرحبا ");
    for (size_t i = 1; i < rtl.Lines[0].Runs.size(); ++i)
        EXPECT_GT(rtl.Lines[0].Runs[i].X, rtl.Lines[0].Runs[i - 1].X);
}

TEST(TextLayout, ChineseBreaksBetweenCharactersInsideItsWidth) {
    const std::string text = "这是一个很长的中文描述没有空格但是需要换行显示在卡片里";
    float one = Lay("这").Width;
    float width = one * 6.5f;
    TextLayout l = Lay(text, width);
    ASSERT_GE(l.Lines.size(), 4u);
    for (auto& line : l.Lines) EXPECT_LE(line.Width, width + 0.01f);
    EXPECT_EQ(l.Lines[0].End - l.Lines[0].Start, 6);  // six characters fill the first line
}

TEST(TextLayout, LatinWrapsAtSpacesAndAWordWiderThanTheLineIsSplit) {
    TextLayout words = Lay("alpha beta gamma", Lay("alpha beta").Width + 1);
    ASSERT_EQ(words.Lines.size(), 2u);
    EXPECT_EQ(VisualRuns(words), (std::vector<std::string>{"alpha beta"}));

    TextLayout longWord = Lay("/give @p diamond_sword{Enchantments:[{id:sharpness,lvl:5}]}", 200);
    ASSERT_GT(longWord.Lines.size(), 2u);
    for (auto& line : longWord.Lines) EXPECT_LE(line.Width, 200.01f);
}

struct Fitted {
    float width, height, minSize;
    bool wrap;
    const char* text;
    bool truncated;
    bool shrunk;
};

TEST(TextFit, LabelsShrinkOrEndWithAnEllipsisAndStayInsideTheirRect) {
    const std::vector<Fitted> cases = {
        {400, 50, 0, false, "Texture packs", false, false},                  // fits as it is
        {200, 50, 0, false, "Texture packs and more", true, false},          // ellipsis
        {400, 50, 28, false, "Texture packs and more", false, true},         // shrinks enough
        {150, 50, 30, false, "Texture packs and more", true, true},          // shrinks, then ellipsis
        {300, 100, 0, true, "A long description that wraps over many lines of its card", true, false},
        {200, 50, 0, false, "مرحبا بالعالم الكبير جدا", true, false},
        {200, 50, 0, false, "这是一个很长的中文标题", true, false},
    };
    for (auto& c : cases) {
        ui_test::UiRuntime rt;
        auto& o = CreateUiObject(rt.MakeCanvas(), "Label");
        o.GetComponent<RectTransform>()->SetSizeDelta({c.width, c.height});
        auto& t = o.AddComponent<Text>();
        t.SetFontSize(40);
        t.SetWrap(c.wrap);
        t.SetMinFontSize(c.minSize);
        t.SetText(c.text);
        const TextLayout& l = t.DrawnLayout();
        UiRect rect = o.GetComponent<RectTransform>()->Rect();
        UiRect drawn = t.DrawnRect();
        EXPECT_EQ(l.Truncated, c.truncated) << c.text << " in " << c.width;
        EXPECT_EQ(l.FontSize < 40, c.shrunk) << c.text << " in " << c.width;
        EXPECT_GE(drawn.x, rect.x - 0.5f) << c.text;
        EXPECT_LE(drawn.XMax(), rect.XMax() + 0.5f) << c.text;
        EXPECT_LE(drawn.h, rect.h + 0.5f) << c.text;
        if (c.truncated) {
            std::string last;
            for (auto& r : l.Lines.back().Runs) last += r.Text;
            EXPECT_NE(last.find("\u2026"), std::string::npos) << c.text;
        }
    }
}

}  // namespace

namespace {

TEST(TextCaret, ArrowsMoveOnScreenOverRightToLeftAndMixedText) {
    ui_test::UiRuntime rt;
    InputField& field = UiFactory::CreateInputField(rt.MakeCanvas(), "Field", "", {900, 110});
    Text* label = nullptr;
    for (Text* t : field.Owner().GetComponentsInChildren<Text>())
        if (t->Owner().Name() == "Text") label = t;
    ASSERT_NE(label, nullptr);
    rt.Ui().UpdateCanvases();

    // Hebrew alone: the text starts at the right; Left walks on through it.
    field.SetText("שלום");
    field.OnKey("Home");
    float x = label->CaretX(field.CaretPosition());
    EXPECT_NEAR(x, label->DrawnLayout().Lines.at(0).Width, 0.5f);
    for (int i = 1; i <= 4; ++i) {
        field.OnKey("Left");
        EXPECT_EQ(field.CaretPosition(), 2 * i) << "after Left " << i;
        float next = label->CaretX(field.CaretPosition());
        EXPECT_LT(next, x);
        x = next;
    }
    field.OnKey("Left");  // at the left edge it stays
    EXPECT_EQ(field.CaretPosition(), 8);
    field.OnKey("Right");
    EXPECT_EQ(field.CaretPosition(), 6);

    // Latin then Hebrew: Right goes through the Latin word, then jumps to the far end
    // of the Hebrew run (its first letter) and walks back through the text.
    field.SetText("ab שלום");
    field.OnKey("Home");
    std::vector<int> positions;
    float last = label->CaretX(field.CaretPosition());
    for (int i = 0; i < 7; ++i) {
        field.OnKey("Right");
        float now = label->CaretX(field.CaretPosition());
        EXPECT_GT(now, last) << "Right " << i << " moved to " << field.CaretPosition();
        last = now;
        positions.push_back(field.CaretPosition());
    }
    EXPECT_EQ(positions.front(), 1);
    EXPECT_EQ(positions.back(), 3);  // the right edge: before the first Hebrew letter
}

}  // namespace
