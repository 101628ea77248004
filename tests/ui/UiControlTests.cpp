// Controls: button listeners, toggle group rules, slider, input field event order,
// drop-down, layout groups and the content size fitter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/ui/UiTestRuntime.h"

using namespace engine::ui;
using engine::GameObject;

namespace {

// Listeners sit in a plain sequence: the same callable added twice runs twice, and Invoke goes
// through them in the order they were added. Switching interactable off does not hold back a call
// from code.
TEST(UiButton, ListenersRunInOrderAndInvokeIgnoresInteractable) {
    ui_test::UiRuntime rt;
    auto& o = engine::ui::CreateUiObject(rt.MakeCanvas(), "Btn");
    auto& b = o.AddComponent<Button>();
    std::vector<int> calls;
    auto one = [&] { calls.push_back(1); };
    b.AddListener(one);
    b.AddListener(one);
    b.AddListener([&] { calls.push_back(2); throw std::runtime_error("boom"); });
    b.AddListener([&] { calls.push_back(3); });
    b.SetInteractable(false);
    // The third listener records 2 and then throws. The exception leaves Invoke at once, so the
    // fourth listener does not run and 3 is missing from the result.
    EXPECT_THROW(b.Invoke(), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 2}));
    b.RemoveAllListeners();
    calls.clear();
    b.Invoke();
    EXPECT_TRUE(calls.empty());
}

// Three toggles in one group under a fresh canvas. Log gets one entry per event in the order
// raised, written as the toggle's index and its new state, such as "0off". The listeners hold
// this, so a fixture has to stay where it was built.
struct ToggleFixture {
    ui_test::UiRuntime Rt;
    ToggleGroup* Group;
    std::vector<Toggle*> Toggles;
    std::vector<std::string> Log;

    // firstOn is the index of the toggle that starts on. The default of -1 matches no index, which
    // leaves the whole group off until something turns one on.
    explicit ToggleFixture(bool allowOff, int firstOn = -1) {
        auto& canvas = Rt.MakeCanvas();
        Group = &canvas.AddComponent<ToggleGroup>();
        Group->SetAllowSwitchOff(allowOff);
        for (int i = 0; i < 3; ++i) {
            auto& o = engine::ui::CreateUiObject(canvas, "T" + std::to_string(i));
            auto& t = o.AddComponent<Toggle>();
            // The starting state is set before the toggle joins the group and before it has a
            // listener, so setting up leaves Log empty and the tests see just their own events.
            t.SetIsOnWithoutNotify(i == firstOn);
            t.SetGroup(Group);
            t.AddListener([this, i](bool on) { Log.push_back(std::to_string(i) + (on ? "on" : "off")); });
            Toggles.push_back(&t);
        }
    }
    // Calls the click handler directly with default pointer data. No raycast takes part, so the
    // toggles need no graphic, size or position.
    void Click(int i) {
        PointerData e;
        Toggles[i]->OnPointerClick(e);
    }
};

TEST(UiToggle, SettingTheCurrentValueRaisesNothing) {
    ToggleFixture f(true, 0);
    f.Toggles[0]->SetIsOn(true);
    f.Toggles[1]->SetIsOn(false);
    EXPECT_TRUE(f.Log.empty());
}

TEST(UiToggle, TurningOneOnSwitchesTheOthersOffWithTheirEvents) {
    ToggleFixture f(false, 0);
    f.Toggles[2]->SetIsOn(true);
    // The order matters: toggle 0 reports off before toggle 2 reports on, so a listener that hears
    // "on" can rely on the earlier choice having been announced as gone.
    EXPECT_EQ(f.Log, (std::vector<std::string>{"0off", "2on"}));
    f.Log.clear();
    // The silent setter skips the events but not the group rule: toggle 2 still goes off, and Log
    // stays empty for both toggles.
    f.Toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(f.Log.empty());
    EXPECT_FALSE(f.Toggles[2]->IsOn());
}

// A click would normally flip toggle 1 to off, which this group forbids. It stays on and raises
// "on" again, unlike SetIsOn(true) on a toggle that is already on, which raises nothing.
TEST(UiToggle, ClickOnTheOpenEntryReraisesOnWhenSwitchOffIsNotAllowed) {
    ToggleFixture f(false, 1);
    f.Click(1);
    EXPECT_TRUE(f.Toggles[1]->IsOn());
    EXPECT_EQ(f.Log, (std::vector<std::string>{"1on"}));
}

TEST(UiToggle, AllowSwitchOffLetsAllBeOff) {
    ToggleFixture f(true, 1);
    f.Click(1);
    EXPECT_FALSE(f.Toggles[1]->IsOn());
    EXPECT_EQ(f.Log, (std::vector<std::string>{"1off"}));
}

TEST(UiToggle, GroupStartTurnsTheFirstOnWhenNoneIs) {
    ToggleFixture f(false, -1);
    // The group makes its choice on the first frame, not while the toggles are being added. By
    // then the listeners are in place, so the automatic choice is logged like any other change.
    f.Rt.Frames(1);
    EXPECT_TRUE(f.Toggles[0]->IsOn());
    EXPECT_EQ(f.Log, (std::vector<std::string>{"0on"}));
}

// Traced: 20 is clamped to 10 and reported, the second 10 is no change, 3.4 rounds to 3 and is
// reported, and 7 is stored silently. Lowering the maximum to 5 then pulls 7 down and reports 5.
TEST(UiSlider, ClampsRoundsAndNotifiesOnlyOnChange) {
    ui_test::UiRuntime rt;
    auto& o = engine::ui::CreateUiObject(rt.MakeCanvas(), "S");
    auto& s = o.AddComponent<Slider>();
    std::vector<float> seen;
    s.AddListener([&](float v) { seen.push_back(v); });
    s.SetMaxValue(10);
    s.SetValue(20);
    s.SetValue(10);
    s.SetWholeNumbers(true);
    s.SetValue(3.4f);
    // The silent 7 is what makes the next line raise an event. Had the value stayed at 3, a
    // maximum of 5 would have left it alone.
    s.SetValueWithoutNotify(7);
    s.SetMaxValue(5);
    EXPECT_EQ(seen, (std::vector<float>{10, 3, 5}));
}

// An input field in the middle of the canvas and a second graphic 500 units above it. Taps at
// (540, 960) land on the field, which is 100 high, and taps at (540, 1460) land outside it. Log
// keeps both kinds of event in one list, so their relative order can be checked.
struct FieldFixture {
    ui_test::UiRuntime Rt;
    InputField* Field;
    std::vector<std::string> Log;
    FieldFixture() {
        auto& canvas = Rt.MakeCanvas();
        auto& o = engine::ui::CreateUiObject(canvas, "Field");
        Rt.Rect(o).SetSizeDelta({600, 100});
        o.AddComponent<Image>();
        Field = &o.AddComponent<InputField>();
        Field->OnValueChanged.push_back([this](const std::string& t) { Log.push_back("changed:" + t); });
        Field->OnEndEdit.push_back([this](const std::string& t) { Log.push_back("end:" + t); });
        auto& other = engine::ui::CreateUiObject(canvas, "Elsewhere");
        Rt.Rect(other).SetAnchoredPosition({0, 500});
        other.AddComponent<Image>();
    }
};

// Repeating "abc" is no change and the silent setter raises nothing, which leaves two events. The
// line break is taken out before the event, so listeners get the text as stored, "linebreak".
TEST(UiInputField, CodeChangesRaiseValueChangedButNeverEndEdit) {
    FieldFixture f;
    f.Field->SetText("abc");
    f.Field->SetText("abc");
    f.Field->SetTextWithoutNotify("quiet");
    f.Field->SetText("line\nbreak");
    EXPECT_EQ(f.Log, (std::vector<std::string>{"changed:abc", "changed:linebreak"}));
}

TEST(UiInputField, TypingThenTappingElsewhereEndsTheEditOnce) {
    FieldFixture f;
    f.Rt.Tap({540, 960});  // focus the field
    EXPECT_TRUE(f.Field->IsFocused());
    auto& ev = f.Rt.Events();
    ev.TextInput("h");
    // This character takes more than one byte in UTF-8. The Backspace that follows has to remove
    // the whole character, giving "h" again and not a broken sequence.
    ev.TextInput("é");
    ev.Key("Backspace");
    // Moving the caret raises no event. It now stands before the h, so the next typed x gives "xh"
    // and not "hx".
    ev.Key("Left");
    ev.TextInput("x");
    f.Rt.Tap({540, 1460});  // elsewhere
    // The first tap outside has already ended the edit. With no field focused, this one must not
    // add a second "end:xh".
    f.Rt.Tap({540, 1460});
    EXPECT_EQ(f.Log, (std::vector<std::string>{"changed:h", "changed:hé", "changed:h", "changed:xh", "end:xh"}));
    EXPECT_FALSE(f.Field->IsFocused());
}

TEST(UiInputField, DigitsOnlyAndLimitNormaliseTypedAndSetText) {
    FieldFixture f;
    f.Field->SetContentType(ContentType::Digits);
    f.Field->SetCharacterLimit(4);
    // The letters are dropped before the limit counts, so ten characters become 12345 and then
    // 1234. The whole call raises one change event, not one per character.
    f.Field->TypeText("a1b2c3d4e5");
    EXPECT_EQ(f.Field->GetText(), "1234");
    f.Field->OnKey("Return");
    EXPECT_EQ(f.Log, (std::vector<std::string>{"changed:1234", "end:1234"}));
}

TEST(UiInputField, DeactivatingTheFocusedFieldEndsTheEdit) {
    FieldFixture f;
    f.Field->Focus();
    // The field loses its owner's active state while focused, so it must close the edit itself.
    // The text was never changed, hence an "end:" with nothing after it and no "changed" entry.
    f.Field->Owner().SetActive(false);
    EXPECT_EQ(f.Log, (std::vector<std::string>{"end:"}));
}

TEST(UiDropdown, CaptionFollowsTheValueAndClearIsSilent) {
    ui_test::UiRuntime rt;
    auto& canvas = rt.MakeCanvas();
    auto& o = engine::ui::CreateUiObject(canvas, "Drop");
    rt.Rect(o).SetSizeDelta({400, 100});
    o.AddComponent<Image>();
    auto& caption = engine::ui::CreateStretched(o, "Caption").AddComponent<Text>();
    auto& d = o.AddComponent<Dropdown>();
    d.SetCaption(&caption);
    std::vector<int> seen;
    d.AddListener([&](int v) { seen.push_back(v); });
    // Filling an empty list shows the first option in the caption without telling the listeners;
    // seen is still empty here.
    d.AddOptions({"Mods", "Maps", "Skins"});
    EXPECT_EQ(caption.GetText(), "Mods");
    // Out of range is clamped to the last index: 7 becomes 2 with three options, and the listener
    // gets the clamped 2.
    d.SetValue(7);
    EXPECT_EQ(d.Value(), 2);
    EXPECT_EQ(caption.GetText(), "Skins");
    d.ClearOptions();
    EXPECT_EQ(caption.GetText(), "");
    EXPECT_EQ(seen, (std::vector<int>{2}));
    // Through the list: open it with a tap, pick the second row.
    d.AddOptions({"A", "B"});
    rt.Tap({540, 960});
    ASSERT_TRUE(d.IsExpanded());
    // The control is 100 high around y 960. Going down 50 reaches its bottom edge, 100 more passes
    // the first row and another 50 reaches the middle of the second, at y 760.
    rt.Tap({540, 960 - 50 - 100 - 50});
    EXPECT_EQ(d.Value(), 1);
    EXPECT_FALSE(d.IsExpanded());
}

TEST(UiLayout, ColumnOfTextsReportsPaddingPlusPreferredPlusSpacing) {
    ui_test::UiRuntime rt;
    auto& canvas = rt.MakeCanvas();
    auto& col = engine::ui::CreateUiObject(canvas, "Column");
    auto& group = col.AddComponent<VerticalLayoutGroup>();
    group.Pad = {5, 5, 5, 5};
    group.Spacing = 10;
    group.ControlChildHeight = true;
    group.ControlChildWidth = true;
    std::vector<GameObject*> rows;
    for (int i = 0; i < 3; ++i) {
        auto& t = engine::ui::CreateUiObject(col, "T" + std::to_string(i));
        auto& le = t.AddComponent<LayoutElement>();
        le.PreferredHeight = 40;
        t.AddComponent<Text>().SetText("row");  // its own preferred height loses to the element
        rows.push_back(&t);
    }
    auto& fitter = col.AddComponent<ContentSizeFitter>();
    fitter.SetVerticalFit(FitMode::PreferredSize);
    rt.Ui().UpdateCanvases();
    // Axis 1 is the vertical one. Padding 5 + 5, three rows of 40 and two gaps of 10 make 150, and
    // the fitter gives the column that same height.
    EXPECT_FLOAT_EQ(LayoutUtility::Preferred(col, 1), 150);
    EXPECT_FLOAT_EQ(rt.Rect(col).Size().y, 150);
    // Rows stacked from the top padding down, 10 apart.
    auto top = [&](GameObject& o) { return o.LocalPosition().y + rt.Rect(o).Rect().YMax(); };
    // Positions are measured from the column's centre, so its top edge is at 75. The first row
    // starts 5 below that, at 70, and the second 40 + 10 lower, at 20.
    EXPECT_FLOAT_EQ(top(*rows[0]), 75 - 5);
    EXPECT_FLOAT_EQ(top(*rows[1]), 75 - 5 - 50);
    // An element's -1 leaves the text's own measure in charge.
    rows[2]->GetComponent<LayoutElement>()->PreferredHeight = -1;
    // PreferredHeight is a plain field, so assigning it tells the layout nothing. Without this
    // call the update below could keep the old height.
    rows[2]->GetComponent<LayoutElement>()->SetDirty();
    rt.Ui().UpdateCanvases();
    float textHeight = rows[2]->GetComponent<Text>()->PreferredHeight();
    EXPECT_GT(textHeight, 0);
    EXPECT_FLOAT_EQ(rt.Rect(col).Size().y, 5 + 40 + 10 + 40 + 10 + textHeight + 5);
}

// Three preferred widths of 100 leave 700 of the 1000 units. The weights 0, 1 and 3 split that
// into 0, 175 and 525, so the cells end at 100, 275 and 625.
TEST(UiLayout, RowSharesSurplusByFlexibleWidth) {
    ui_test::UiRuntime rt;
    auto& canvas = rt.MakeCanvas();
    auto& row = engine::ui::CreateUiObject(canvas, "Row");
    rt.Rect(row).SetSizeDelta({1000, 100});
    auto& g = row.AddComponent<HorizontalLayoutGroup>();
    g.ControlChildWidth = true;
    g.ForceExpandWidth = false;
    float flex[] = {0, 1, 3};
    std::vector<GameObject*> cells;
    for (float f : flex) {
        auto& c = engine::ui::CreateUiObject(row, "C");
        auto& le = c.AddComponent<LayoutElement>();
        le.PreferredWidth = 100;
        le.FlexibleWidth = f;
        cells.push_back(&c);
    }
    rt.Frames(1);
    EXPECT_FLOAT_EQ(rt.Rect(*cells[0]).Size().x, 100);
    EXPECT_FLOAT_EQ(rt.Rect(*cells[1]).Size().x, 100 + 700 * 0.25f);
    EXPECT_FLOAT_EQ(rt.Rect(*cells[2]).Size().x, 100 + 700 * 0.75f);
}

TEST(UiText, WrapsAtTheRectWidthAndTagsTakeNoSpace) {
    ui_test::UiRuntime rt;
    auto& o = engine::ui::CreateUiObject(rt.MakeCanvas(), "T");
    auto& t = o.AddComponent<Text>();
    t.SetFontSize(40);
    t.SetText("one two three four five six");
    float unwrapped = t.PreferredWidth();
    // The preferred height depends on the rect's current width. One spare unit keeps rounding from
    // pushing the last word onto a second line.
    rt.Rect(o).SetSizeDelta({unwrapped + 1, 10});
    EXPECT_FLOAT_EQ(t.PreferredHeight(), 40 * Text::LINE_FACTOR);
    rt.Rect(o).SetSizeDelta({unwrapped / 2, 10});
    // At half the width there are at least two lines. Breaks fall between words, so a third is
    // possible, which is why this is a lower bound and not an exact height.
    EXPECT_GE(t.PreferredHeight(), 2 * 40 * Text::LINE_FACTOR);
    t.SetText("<color=blue>one two</color> three four five six");
    EXPECT_NEAR(t.PreferredWidth(), unwrapped, 1.0);
    t.SetText("<color=nope>x</color>");
    // A tag with an unknown colour name is not treated as markup: opening tag, content and closing
    // tag stay together as literal text in one run.
    EXPECT_EQ(t.LayoutAt(-1).Lines.at(0).Runs.at(0).Text, "<color=nope>x</color>");
}

}  // namespace
