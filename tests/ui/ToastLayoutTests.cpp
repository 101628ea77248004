// Where a toast goes: as low as it can without covering a control, else above the
// bottom controls.
#include <gtest/gtest.h>

#include "engine/ui/ToastLayout.h"

using engine::Vec2;
using engine::ui::LayOutToast;
using engine::ui::UiRect;

namespace {

constexpr Vec2 SCREEN{540, 960};

bool CoversAny(const UiRect& toast, const std::vector<UiRect>& controls) {
    for (const UiRect& c : controls)
        if (c.Overlaps(toast)) return true;
    return false;
}

TEST(ToastLayout, AToastSitsAsLowAsItCanWithoutCoveringAControlElseAboveTheBottomOnes) {
    const UiRect bottomButton{20, 12, 500, 65};
    const UiRect sideButton{400, 150, 120, 60};  // beside the toast's column: not in the way
    std::vector<UiRect> fullList;  // cards from under the title bar down to the buttons
    for (float y = 90; y < 880; y += 110) fullList.push_back({20, y, 500, 100});
    struct Case {
        const char* what;
        std::vector<UiRect> controls;
        float lowest;       // the toast's bottom is at least this
        bool coversNone;
    } cases[] = {
        {"nothing on screen", {}, 0, true},
        {"a row of buttons at the bottom", {bottomButton}, bottomButton.YMax(), true},
        {"two rows", {bottomButton, {20, 100, 500, 65}}, 165, true},
        {"a small button off to the side", {bottomButton, sideButton}, bottomButton.YMax(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const UiRect r = LayOutToast("Copied", SCREEN, c.controls).Rect;
        EXPECT_GE(r.y, c.lowest);
        EXPECT_LT(r.y, SCREEN.y / 2) << "near the bottom";
        EXPECT_EQ(CoversAny(r, c.controls), !c.coversNone);
        EXPECT_NEAR(r.x + r.w / 2, SCREEN.x / 2, 0.5f) << "centred";
    }
    // No free band: above the bottom controls all the same, over the list.
    std::vector<UiRect> crowded = fullList;
    crowded.push_back(bottomButton);
    const UiRect r = LayOutToast("Copied", SCREEN, crowded).Rect;
    EXPECT_GE(r.y, bottomButton.YMax());
    EXPECT_LT(r.y, SCREEN.y / 4);
}

TEST(ToastLayout, ALongToastWrapsOntoAtMostThreeLinesInsideTheScreen) {
    const std::string longText(400, 'a');
    const auto box = LayOutToast("Check your connection, then press Download again. " + longText, SCREEN, {});
    EXPECT_LE(box.Text.Lines.size(), 3u);
    EXPECT_GE(box.Rect.x, 0);
    EXPECT_LE(box.Rect.XMax(), SCREEN.x);
}

}  // namespace
