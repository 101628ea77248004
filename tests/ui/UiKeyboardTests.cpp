// The keyboard without a pointer: keys go to the edited field if it wants them, else Tab
// and the arrows move the focus ring through what a user could tap (reading order,
// dialogs and clipped controls left out), Enter and Space press, and the rest reaches
// the app's shortcuts; text with no field reaches the app. Hover marks the control under
// the mouse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiTestRuntime.h"

using engine::GameObject;
using engine::Vec2;
using namespace engine::ui;

namespace {

struct Keys {
    ui_test::UiRuntime Rt{1000, 1000};
    GameObject* Canvas = &Rt.MakeCanvas();
    std::vector<std::string> Clicks;

    /// A button whose centre is at (x, y) from the canvas centre.
    Button& AddButton(GameObject& parent, const std::string& name, Vec2 at, Vec2 size = {100, 60}) {
        GameObject& o = CreateUiObject(parent, name);
        Rt.Rect(o).SetSizeDelta(size);
        Rt.Rect(o).SetAnchoredPosition(at);
        auto& image = o.AddComponent<Image>();
        auto& b = o.AddComponent<Button>();
        b.SetTargetGraphic(&image);
        b.AddListener([this, name] { Clicks.push_back(name); });
        return b;
    }
    void Key(const std::string& key, KeyMods mods = {}) { Rt.Events().Key(key, mods); }
    std::string Selected() {
        Selectable* s = Rt.Events().Selected();
        return s ? s->Owner().Name() : "";
    }
    std::vector<std::string> TabThrough(int n, KeyMods mods = {}) {
        std::vector<std::string> seen;
        for (int i = 0; i < n; ++i) {
            Key("Tab", mods);
            seen.push_back(Selected());
        }
        return seen;
    }
};

TEST(UiKeyboard, TabGoesThroughTappableControlsInReadingOrderAndShiftTabGoesBack) {
    Keys k;
    // Two rows, made out of order; a disabled one and one under a dialog are left out.
    k.AddButton(*k.Canvas, "B2", {0, 200});
    k.AddButton(*k.Canvas, "A1", {-200, 190});  // a little lower, still the top row
    k.AddButton(*k.Canvas, "C1", {-200, -100});
    k.AddButton(*k.Canvas, "C3", {200, -100});
    k.AddButton(*k.Canvas, "Off", {0, -100}).SetInteractable(false);
    k.AddButton(*k.Canvas, "Under", {0, -400});
    GameObject& dialog = CreateUiObject(*k.Canvas, "Dialog");
    k.Rt.Rect(dialog).SetSizeDelta({400, 200});
    k.Rt.Rect(dialog).SetAnchoredPosition({0, -400});
    dialog.AddComponent<Image>();
    k.AddButton(dialog, "Yes", {0, 0});

    EXPECT_EQ(k.TabThrough(6), (std::vector<std::string>{"A1", "B2", "C1", "C3", "Yes", "A1"}));
    EXPECT_EQ(k.TabThrough(3, {.Shift = true}), (std::vector<std::string>{"Yes", "C3", "C1"}));
    EXPECT_TRUE(k.Rt.Events().FocusRingShown());
    EXPECT_TRUE(k.Clicks.empty());
}

TEST(UiKeyboard, EnterAndSpacePressTheControlWithTheRingAndOtherwiseReachTheShortcuts) {
    Keys k;
    k.AddButton(*k.Canvas, "Left", {-200, 0});
    k.AddButton(*k.Canvas, "Right", {200, 0});
    std::vector<std::string> shortcuts;
    engine::Connection c = k.Rt.Events().KeyPressed.Subscribe([&](KeyPress& p) { shortcuts.push_back(p.Key); });

    k.Key("Return");  // no ring yet: the app gets it
    EXPECT_EQ(shortcuts, std::vector<std::string>{"Return"});
    k.Key("Tab");
    k.Key("Return");
    k.Key("Right");
    k.Key("Space");
    EXPECT_EQ(k.Clicks, (std::vector<std::string>{"Left", "Right"}));
    // A mouse press selects what it pressed but hides the ring: Enter is the app's again.
    k.Rt.Tap({300, 500});
    EXPECT_EQ(k.Selected(), "Left");
    EXPECT_FALSE(k.Rt.Events().FocusRingShown());
    k.Key("Return");
    EXPECT_EQ(shortcuts, (std::vector<std::string>{"Return", "Return"}));
    k.Key("Tab");  // the keyboard goes on from the pressed control
    EXPECT_EQ(k.Selected(), "Right");
    k.Rt.Tap({700, 500});
    k.Key("Left");  // so do the arrows
    EXPECT_EQ(k.Selected(), "Left");
    k.Key("Q", {.Ctrl = true});
    EXPECT_EQ(shortcuts.back(), "Q");
}

TEST(UiKeyboard, ArrowsMoveToTheNearestControlInTheirDirectionAndStopAtTheEdge) {
    Keys k;
    // A 3 x 2 grid of cards.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            k.AddButton(*k.Canvas, std::string(1, static_cast<char>('a' + row)) + std::to_string(col), {(col - 1) * 200.0f, row == 0 ? 100.0f : -100.0f});
    k.Key("Down");  // the first arrow shows the ring on the first control
    EXPECT_EQ(k.Selected(), "a0");
    struct Step { const char* Key; const char* Lands; };
    for (const Step s : {Step{"Right", "a1"}, {"Down", "b1"}, {"Right", "b2"}, {"Right", "b2"}, {"Up", "a2"}, {"Left", "a1"},
                         {"Up", "a1"}, {"Down", "b1"}, {"Left", "b0"}}) {
        k.Key(s.Key);
        EXPECT_EQ(k.Selected(), s.Lands) << s.Key;
    }
}

struct ListOfRows : Keys {
    ScrollRect* Scroll = nullptr;
    GameObject* Content = nullptr;
    ListOfRows() {
        GameObject& view = CreateUiObject(*Canvas, "List");
        Rt.Rect(view).SetSizeDelta({400, 300});
        view.AddComponent<Image>();
        view.AddComponent<RectMask>();
        Content = &CreateUiObject(view, "Content");
        auto& c = Rt.Rect(*Content);
        c.SetAnchors({0, 1}, {1, 1});
        c.SetPivot({0.5f, 1});
        c.SetSizeDelta({0, 1000});
        Scroll = &view.AddComponent<ScrollRect>();
        Scroll->SetContent(&c);
        Scroll->Movement = MovementType::Clamped;
        // Ten rows of 100 units; three show.
        for (int i = 0; i < 10; ++i) {
            Button& b = AddButton(*Content, "Row" + std::to_string(i), {0, -50.0f - 100.0f * i}, {300, 90});
            Rt.Rect(b.Owner()).SetAnchors({0.5f, 1}, {0.5f, 1});
        }
        Rt.Frames(2);
    }
    float ContentY() { return Rt.Rect(*Content).AnchoredPosition().y; }
};

TEST(UiKeyboard, ArrowsAndTabScrollTheListToShowTheNextRowWhole) {
    ListOfRows k;
    k.Key("Tab");
    EXPECT_EQ(k.Selected(), "Row0");
    for (int i = 1; i <= 5; ++i) k.Key("Down");
    EXPECT_EQ(k.Selected(), "Row5");
    // Row 5 spans 505..595 under the top: its bottom edge sits on the view's bottom.
    EXPECT_NEAR(k.ContentY(), 295, 0.5);
    for (int i = 0; i < 9; ++i) k.Key("Down");
    EXPECT_EQ(k.Selected(), "Row9");
    EXPECT_NEAR(k.ContentY(), 700, 0.5);  // further presses show the list's end, never past it
    k.Key("Tab", {.Shift = true});
    EXPECT_EQ(k.Selected(), "Row8");
}

TEST(UiKeyboard, TheEditedFieldKeepsItsKeysAndLetsTabAndChordsGoOn) {
    Keys k;
    GameObject& o = CreateUiObject(*k.Canvas, "Field");
    k.Rt.Rect(o).SetSizeDelta({400, 80});
    k.Rt.Rect(o).SetAnchoredPosition({0, 200});
    o.AddComponent<Image>();
    GameObject& label = CreateStretched(o, "Text");
    auto& field = o.AddComponent<InputField>();
    field.SetTextComponent(&label.AddComponent<Text>());
    k.AddButton(*k.Canvas, "Go", {0, 0});
    std::vector<std::string> shortcuts;
    std::vector<std::string> typedWithoutField;
    engine::Connection c1 = k.Rt.Events().KeyPressed.Subscribe([&](KeyPress& p) { shortcuts.push_back(p.Key); });
    engine::Connection c2 = k.Rt.Events().TextWithoutFocus.Subscribe([&](const std::string& t) { typedWithoutField.push_back(t); });

    k.Key("Tab");  // Tab onto a field starts its edit
    EXPECT_EQ(k.Rt.Events().Focus(), &field);
    k.Rt.Events().TextInput("ab");
    k.Key("Backspace");
    k.Key("Space");  // its text comes as typed text: the key presses nothing
    k.Key("F", {.Ctrl = true});
    EXPECT_EQ(field.GetText(), "a");
    EXPECT_EQ(shortcuts, std::vector<std::string>{"F"});
    k.Key("Tab");
    EXPECT_EQ(k.Selected(), "Go");
    EXPECT_FALSE(field.IsFocused());
    k.Rt.Events().TextInput("x");
    EXPECT_EQ(typedWithoutField, std::vector<std::string>{"x"});
    EXPECT_EQ(field.GetText(), "a");
    EXPECT_TRUE(k.Clicks.empty());
}

TEST(UiKeyboard, HoverMarksTheControlUnderTheMouseUntilItLeaves) {
    Keys k;
    Button& a = k.AddButton(*k.Canvas, "A", {-200, 0});
    Button& off = k.AddButton(*k.Canvas, "Off", {200, 0});
    off.SetInteractable(false);
    auto tint = [](Button& b) { return b.TargetGraphic()->StateTint(); };
    k.Rt.Events().PointerHover({300, 500});
    EXPECT_TRUE(a.IsHovered());
    EXPECT_NE(tint(a), engine::Color::White());
    k.Rt.Events().PointerHover({700, 500});
    EXPECT_FALSE(a.IsHovered());
    EXPECT_EQ(tint(a), engine::Color::White());
    EXPECT_EQ(tint(off), engine::Color::White());  // a disabled control does not light up
    k.Rt.Events().PointerHover({300, 500});
    k.Rt.Events().PointerLeave();
    EXPECT_FALSE(a.IsHovered());
}

}  // namespace
