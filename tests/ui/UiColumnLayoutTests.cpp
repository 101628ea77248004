// A column that grows a row at a time: the rows appended later are placed after the ones
// kept from before, and a change above them (a height, a row hidden, shown, removed or
// moved, the column's width) moves everything below it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFactory.h"
#include "tests/ui/UiTestRuntime.h"

namespace {

using engine::GameObject;
namespace ui = engine::ui;

constexpr float SPACING = 10, PAD = 20;

struct Column {
    ui_test::UiRuntime Rt{1000, 2000};
    ui::ScrollRect* Scroll = nullptr;
    GameObject* Content = nullptr;
    std::vector<GameObject*> Rows;
    std::vector<float> Heights;

    explicit Column(bool controlHeight = false) {
        auto& canvas = Rt.MakeCanvas();
        Scroll = &ui::UiFactory::CreateScrollView(canvas, "List", true, SPACING);
        ui_test::UiRuntime::Rect(Scroll->Owner()).Stretch();
        Content = &Scroll->Content()->Owner();
        Content->GetComponent<ui::VerticalLayoutGroup>()->ControlChildHeight = controlHeight;
    }
    GameObject& Add(float height) {
        GameObject& row = ui::CreateUiObject(*Content, "Row" + std::to_string(Rows.size()));
        ui_test::UiRuntime::Rect(row).SetSizeDelta({300, height});
        auto& element = row.AddComponent<ui::LayoutElement>();
        element.PreferredHeight = height;
        element.SetDirty();
        Rows.push_back(&row);
        Heights.push_back(height);
        return row;
    }
    /// The distance from the content's top to the row's top edge.
    static float Top(GameObject& row) {
        auto& rt = ui_test::UiRuntime::Rect(row);
        return -(rt.AnchoredPosition().y + (1 - rt.Pivot().y) * rt.Size().y);
    }
    /// Every active row sits right after the active rows above it.
    void ExpectStacked(const char* when) {
        float top = PAD;
        for (size_t i = 0; i < Rows.size(); ++i) {
            if (!Rows[i] || !Rows[i]->ActiveSelf()) continue;
            EXPECT_FLOAT_EQ(Top(*Rows[i]), top) << when << ", row " << i;
            EXPECT_FLOAT_EQ(ui_test::UiRuntime::Rect(*Rows[i]).Size().y, Heights[i]) << when << ", row " << i;
            top += Heights[i] + SPACING;
        }
        EXPECT_FLOAT_EQ(Scroll->Content()->Size().y, top - SPACING + PAD) << when;
    }
};

TEST(UiColumnLayout, RowsAppendedAFrameAtATimeStackAndAChangeAboveMovesTheRowsBelow) {
    for (bool controlHeight : {false, true}) {
        SCOPED_TRACE(controlHeight ? "the column sets the heights" : "the rows keep their heights");
        Column c(controlHeight);
        for (int i = 0; i < 12; ++i) {
            c.Add(50 + 10 * (i % 3));
            c.Rt.Frames(1);
        }
        c.ExpectStacked("appended");

        // A row near the top grows: through its own rect, or through its layout element.
        c.Heights[2] = 140;
        if (controlHeight) {
            auto* element = c.Rows[2]->GetComponent<ui::LayoutElement>();
            element->PreferredHeight = 140;
            element->SetDirty();
        } else {
            ui_test::UiRuntime::Rect(*c.Rows[2]).SetSizeDelta({300, 140});
        }
        c.Rt.Frames(1);
        c.ExpectStacked("a row above grew");

        c.Rows[1]->SetActive(false);
        c.Add(70);
        c.Rt.Frames(1);
        c.ExpectStacked("a row above hidden while one was added");

        c.Rows[1]->SetActive(true);
        c.Rt.Frames(1);
        c.ExpectStacked("shown again");

        c.Rows[0]->DestroyImmediate();
        c.Rows[0] = nullptr;
        c.Add(40);
        c.Rt.Frames(1);
        c.ExpectStacked("the first row removed");

        c.Rows.back()->SetSiblingIndex(0);
        std::rotate(c.Rows.begin(), c.Rows.end() - 1, c.Rows.end());
        std::rotate(c.Heights.begin(), c.Heights.end() - 1, c.Heights.end());
        c.Add(60);
        c.Rt.Frames(1);
        c.ExpectStacked("the last row moved to the top while one was added");
    }
}

TEST(UiColumnLayout, ANarrowerColumnPlacesTheRowsKeptAcross) {
    Column c;
    auto* group = c.Content->GetComponent<ui::VerticalLayoutGroup>();
    group->ControlChildWidth = true;
    group->ForceExpandWidth = true;
    for (int i = 0; i < 5; ++i) c.Add(50);
    c.Rt.Frames(1);
    ASSERT_FLOAT_EQ(ui_test::UiRuntime::Rect(*c.Rows[0]).Size().x, 1000 - 2 * PAD);

    ui_test::UiRuntime::Rect(c.Scroll->Owner()).SetSizeDelta({-400, 0});  // 600 wide
    c.Add(50);
    c.Rt.Frames(1);
    for (GameObject* row : c.Rows) EXPECT_FLOAT_EQ(ui_test::UiRuntime::Rect(*row).Size().x, 600 - 2 * PAD);
    c.ExpectStacked("narrower");
}

}  // namespace

TEST(UiColumnLayout, AGridPlacesRowsOfCentredCellsAsTallAsTheirTallestAndGoesBackToAColumn) {
    Column c;
    auto* group = c.Content->GetComponent<ui::VerticalLayoutGroup>();
    group->Pad = {PAD, PAD, PAD, PAD};
    group->ControlChildWidth = true;
    for (float h : {100.0f, 150.0f, 120.0f, 80.0f, 90.0f}) c.Add(h);
    group->Columns = 3;
    group->CellWidth = 250;
    group->SetDirty();
    c.Rt.Frames(2);
    // 960 inside the padding; three cells of 250 with two gaps of 10 leave 190, split.
    const float left = PAD + (960 - 770) / 2.0f;
    struct Cell { int Row; float X, Top, Height; };
    const Cell want[] = {{0, left, PAD, 100}, {0, left + 260, PAD, 150}, {0, left + 520, PAD, 120},
                         {1, left, PAD + 160, 80}, {1, left + 260, PAD + 160, 90}};
    for (size_t i = 0; i < c.Rows.size(); ++i) {
        auto& rt = ui_test::UiRuntime::Rect(*c.Rows[i]);
        EXPECT_FLOAT_EQ(rt.Rect().w, 250) << i;
        EXPECT_FLOAT_EQ(rt.AnchoredPosition().x - rt.Pivot().x * 250, want[i].X) << i;
        EXPECT_FLOAT_EQ(Column::Top(*c.Rows[i]), want[i].Top) << i;
    }
    EXPECT_FLOAT_EQ(c.Scroll->Content()->Size().y, PAD + 150 + SPACING + 90 + PAD);
    // The placement the card visibility reads: one extent per cell, rows in order.
    const auto* placed = group->Placement();
    ASSERT_NE(placed, nullptr);
    ASSERT_EQ(placed->size(), 5u);
    EXPECT_FLOAT_EQ((*placed)[3].Hi, (*placed)[4].Hi);
    EXPECT_LT((*placed)[3].Hi, (*placed)[0].Lo);

    // Cells wider than fit share the row out.
    group->CellWidth = 2000;
    group->SetDirty();
    c.Rt.Frames(2);
    EXPECT_NEAR(ui_test::UiRuntime::Rect(*c.Rows[0]).Rect().w, (960 - 20) / 3.0f, 1e-3);

    group->Columns = 1;
    group->SetDirty();
    c.Rt.Frames(2);
    c.ExpectStacked("back to one column");
}
