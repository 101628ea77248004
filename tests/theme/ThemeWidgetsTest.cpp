// The look helpers that change controls after they were made: fitted titles and the
// drop-down's open list.
#include "UiTestRuntime.h"
#include "app/look/Theme.h"
#include "app/look/ThemeWidgets.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

#include <gtest/gtest.h>

namespace {

namespace ui = engine::ui;
namespace theme = app::theme;

// The first fit is checked before any frame has run, so FitTextToWidth must size the title at
// once. Later checks run a frame after each change to the bar, and the size has to follow in both
// directions, between LABEL as the floor and TITLE as the ceiling.
TEST(FitTextToWidth, ShrinksALongTitleToOneLineAndGrowsBackWithRoom) {
    ui_test::UiRuntime rt;
    engine::GameObject& canvas = rt.MakeCanvas();
    engine::GameObject& bar = ui::CreateUiObject(canvas, "Bar");
    rt.Rect(bar).SetSizeDelta({560, 170});
    ui::Text& title = theme::MakeLabel(bar, "Title", "Questions and answers", theme::type::TITLE);
    theme::FitTextToWidth(title, theme::type::LABEL);
    EXPECT_LT(title.FontSize(), theme::type::TITLE);
    // The spare half unit allows for rounding against the 560 wide bar.
    EXPECT_LE(title.PreferredWidth(), 560.5f);
    EXPECT_GE(title.FontSize(), theme::type::LABEL);

    // Too narrow even at the least size: it stops there.
    rt.Rect(bar).SetSizeDelta({100, 170});
    rt.Frames(1);
    EXPECT_FLOAT_EQ(title.FontSize(), theme::type::LABEL);

    // A wide bar and a short text take the full size again.
    rt.Rect(bar).SetSizeDelta({1000, 170});
    rt.Frames(1);
    EXPECT_FLOAT_EQ(title.FontSize(), theme::type::TITLE);
    title.SetText("Help");
    // 300 is narrower than the 560 that made the long title shrink, yet the full size holds,
    // because the fit depends on the current text as well as the width.
    rt.Rect(bar).SetSizeDelta({300, 170});
    rt.Frames(1);
    EXPECT_FLOAT_EQ(title.FontSize(), theme::type::TITLE);
    EXPECT_FALSE(title.Wrap());
}

TEST(StyleDropdown, TheOpenListIsDarkWithTheChoiceInTheAccent) {
    ui_test::UiRuntime rt;
    engine::GameObject& canvas = rt.MakeCanvas();
    ui::Dropdown& dropdown = ui::UiFactory::CreateDropdown(canvas, "Rule", {"At most", "Exactly", "At least"}, {300, 110});
    theme::StyleDropdown(dropdown);
    // Options count from 0, so 1 picks "Exactly", and Item1 is the row expected in the accent.
    dropdown.SetValueWithoutNotify(1);
    dropdown.Show();
    rt.Frames(1);
    // The open list hangs from the canvas, not from the drop-down itself.
    engine::GameObject* list = canvas.FindChild("DropdownList");
    ASSERT_NE(list, nullptr);
    engine::GameObject* panel = list->FindChild("Panel");
    ASSERT_NE(panel, nullptr);
    auto* face = panel->GetComponent<ui::Image>();
    EXPECT_NE(face->GetSprite(), nullptr);
    EXPECT_EQ(face->GetColor(), theme::color::SURFACE_PRESSED);
    auto label = [&](int i) { return panel->FindChild("Item" + std::to_string(i))->FindChild("Label")->GetComponent<ui::Text>(); };
    EXPECT_EQ(label(0)->GetColor(), theme::color::TEXT);
    EXPECT_EQ(label(1)->GetColor(), theme::color::ACCENT);
    // The caption shows the chosen option too but keeps the plain text colour; the accent marks
    // the choice only inside the list.
    EXPECT_EQ(dropdown.Caption()->GetColor(), theme::color::TEXT);
}

}  // namespace
