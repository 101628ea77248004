// A list rebuilt with other rows around the one at its top puts that row back where it
// was, or the content back where it was when the row is gone, and never past the ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollPlace.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFactory.h"
#include "tests/ui/UiTestRuntime.h"

namespace {

using engine::GameObject;
namespace ui = engine::ui;

constexpr float ROW = 100, SPACING = 10, PAD = 20, VIEW = 1000;

struct List {
    ui_test::UiRuntime Rt{600, static_cast<int>(VIEW)};
    ui::ScrollRect* Scroll = nullptr;
    GameObject* Content = nullptr;

    explicit List(int rows) {
        auto& canvas = Rt.MakeCanvas();
        Scroll = &ui::UiFactory::CreateScrollView(canvas, "List", true, SPACING);
        ui_test::UiRuntime::Rect(Scroll->Owner()).Stretch();
        Content = &Scroll->Content()->Owner();
        for (int i = 0; i < rows; ++i) Add("Row" + std::to_string(i));
        Rt.Frames(1);
    }
    GameObject& Add(const std::string& name) {
        GameObject& row = ui::CreateUiObject(*Content, name);
        ui_test::UiRuntime::Rect(row).SetSizeDelta({300, ROW});
        auto& element = row.AddComponent<ui::LayoutElement>();
        element.PreferredHeight = ROW;
        element.SetDirty();
        return row;
    }
    ui::RectTransform& ContentRect() { return *Scroll->Content(); }
    ui::RectTransform& View() { return *ContentRect().ParentRect(); }
    GameObject* Row(const std::string& name) { return Content->FindChild(name); }
    /// Distance from the viewport's top down to the row's top, on screen.
    float BelowViewTop(const std::string& name) {
        return View().ScreenRect().YMax() - ui_test::UiRuntime::Rect(*Row(name)).ScreenRect().YMax();
    }
};

TEST(UiScrollPlace, TheRowAtTheTopStaysPutOrTheContentDoesAndNeitherGoesPastAnEnd) {
    const float contentHeight = 30 * (ROW + SPACING) - SPACING + 2 * PAD;
    struct Case {
        const char* name;
        float scrolled;         // content position before
        int insertBefore;       // rows put before the first
        int removeFromEnd;      // rows taken off the end
        bool topRowGone;        // the row at the top is removed
        float expectedPosition; // content position after; < 0: the top row is checked instead
    } cases[] = {
        {"two rows come before the top one", 1000, 2, 0, false, -1},
        {"rows go after it", 1000, 0, 10, false, -1},
        {"the top row is gone: the content stays", 1000, 0, 0, true, 1000},
        {"the top row would need more than the end gives", contentHeight - VIEW, 0, 5, false,
         contentHeight - 5 * (ROW + SPACING) - VIEW},
        {"the list is shorter than the view", 1000, 0, 25, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        List list(30);
        list.ContentRect().SetAnchoredPosition({0, c.scrolled});
        list.Rt.Frames(1);
        const ui::ScrollPlace place = ui::ScrollPlace::Of(list.ContentRect(), list.View());
        ASSERT_NE(place.Child, ui::ScrollPlace::NONE);
        const std::string top = list.Content->GetChild(static_cast<int>(place.Child)).Name();
        const float topBefore = list.BelowViewTop(top);

        for (int i = 0; i < c.insertBefore; ++i) list.Add("New" + std::to_string(i)).SetSiblingIndex(0);
        for (int i = 0; i < c.removeFromEnd; ++i) list.Content->GetChild(list.Content->ChildCount() - 1).DestroyImmediate();
        if (c.topRowGone) list.Row(top)->DestroyImmediate();
        ui::LayoutRebuilder::Rebuild(*list.Content);
        GameObject* same = list.Row(top);
        place.Restore(list.ContentRect(), list.View(), same ? &ui_test::UiRuntime::Rect(*same) : nullptr);

        if (c.expectedPosition < 0) EXPECT_NEAR(list.BelowViewTop(top), topBefore, 0.01f);
        else EXPECT_NEAR(list.ContentRect().AnchoredPosition().y, c.expectedPosition, 0.01f);
        // Nothing springs back on the frames after: the position was within range.
        const float settled = list.ContentRect().AnchoredPosition().y;
        list.Rt.Frames(30);
        EXPECT_NEAR(list.ContentRect().AnchoredPosition().y, settled, 0.01f);
    }
}

}  // namespace
