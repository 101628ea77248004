// Rect layout: anchors, pivots, offsets, nested parents, world corners, sibling order.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/ui/UiTestRuntime.h"

using engine::Vec2;
using engine::ui::RectTransform;

namespace {

// Builds small trees of UI objects and checks the size, local position, offsets and corners that
// RectTransform works out from anchors, pivots and parent rects. Local positions are the child's
// pivot point measured from the parent's pivot point, so both pivots enter into the expected
// numbers. Fixed cases compare with numbers worked out by hand, while the long random run compares
// each child with FromAnchors, which recomputes the rect from the child's current settings. Each
// runtime is made afresh, so no layout carries over between tests or between table cases.
struct RectCase {
    const char* Name;
    Vec2 ParentSize, ParentPivot;
    Vec2 AnchorMin, AnchorMax, Pivot, AnchoredPos, SizeDelta;
    Vec2 ExpectSize, ExpectLocal;  // size and local position (pivot point in parent space)
};

// For the inset row the anchors span the parent's top edge, so the width is 1000 - 40 = 960 and
// the height is just the delta, 120. The pivot point is half-way along that edge, x = -500 + 500 =
// 0, and 50 below it, y = 1000 - 50 = 950.
TEST(UiRect, SizeAndPositionFollowAnchorsPivotAndParent) {
    const RectCase cases[] = {
        {"centred fixed", {1000, 2000}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {200, 100}, {0, 0}},
        {"stretched exactly", {1000, 2000}, {0.5f, 0.5f}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {1000, 2000}, {0, 0}},
        {"top-left corner anchor", {1000, 2000}, {0.5f, 0.5f}, {0, 1}, {0, 1}, {0, 1}, {10, -20}, {300, 100}, {300, 100}, {-490, 980}},
        {"parent pivot at lower-left", {1000, 2000}, {0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10}, {10, 10}, {500, 1000}},
        {"horizontal stretch with inset", {1000, 2000}, {0.5f, 0.5f}, {0, 1}, {1, 1}, {0.5f, 1}, {0, -50}, {-40, 120}, {960, 120}, {0, 950}},
        {"anchor box half", {1000, 2000}, {0.5f, 0.5f}, {0.25f, 0.25f}, {0.75f, 0.75f}, {0, 0}, {5, 5}, {0, 0}, {500, 1000}, {-245, -495}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ui_test::UiRuntime rt;
        auto& parent = engine::ui::CreateUiObject(rt.Root(), "P");
        auto& p = rt.Rect(parent);
        p.SetPivot(c.ParentPivot);
        // A size delta equals the full size only while both anchors are the same point. The
        // expected numbers need the parent to keep such anchors from CreateUiObject.
        p.SetSizeDelta(c.ParentSize);
        auto& child = engine::ui::CreateUiObject(parent, "C");
        auto& r = rt.Rect(child);
        r.SetAnchors(c.AnchorMin, c.AnchorMax);
        r.SetPivot(c.Pivot);
        r.SetAnchoredPosition(c.AnchoredPos);
        r.SetSizeDelta(c.SizeDelta);
        EXPECT_NEAR(r.Size().x, c.ExpectSize.x, 1e-3);
        EXPECT_NEAR(r.Size().y, c.ExpectSize.y, 1e-3);
        EXPECT_NEAR(child.LocalPosition().x, c.ExpectLocal.x, 1e-3);
        EXPECT_NEAR(child.LocalPosition().y, c.ExpectLocal.y, 1e-3);
    }
}

TEST(UiRect, UpperOffsetKeepsTheOtherEdges) {
    // Parent 1000 x 2000, child stretched with its pivot at the top: upper offset -485.
    ui_test::UiRuntime rt;
    auto& parent = engine::ui::CreateUiObject(rt.Root(), "P");
    rt.Rect(parent).SetSizeDelta({1000, 2000});
    auto& child = engine::ui::CreateUiObject(parent, "C");
    auto& r = rt.Rect(child);
    // Stretching comes first, so both offsets start at zero and the numbers below come from the
    // one offset that is set.
    r.Stretch();
    r.SetPivot({0.5f, 1});
    r.SetOffsetMax({r.OffsetMax().x, -485});
    // With the lower offset still 0, the delta is upper minus lower, -485 - 0. The height is then
    // 2000 - 485 = 1515, and as the pivot sits on the top edge the anchored position equals the
    // upper offset.
    EXPECT_FLOAT_EQ(r.SizeDelta().y, -485);
    EXPECT_FLOAT_EQ(r.AnchoredPosition().y, -485);
    EXPECT_FLOAT_EQ(r.Size().y, 1515);
    EXPECT_FLOAT_EQ(r.OffsetMin().y, 0);

    r.SetOffsetMin({0, 500});  // lower-left offset (0, 500): upper edge kept
    EXPECT_FLOAT_EQ(r.OffsetMax().y, -485);
    // The delta is now -485 - 500 = -985, which leaves 2000 - 985 = 1015.
    EXPECT_FLOAT_EQ(r.Size().y, 1015);
}

TEST(UiRect, LocalPositionAndAnchoredPositionAreDifferentOperations) {
    ui_test::UiRuntime rt;
    auto& parent = engine::ui::CreateUiObject(rt.Root(), "P");
    rt.Rect(parent).SetSizeDelta({1000, 2000});
    auto& child = engine::ui::CreateUiObject(parent, "C");
    auto& r = rt.Rect(child);
    r.SetAnchors({0, 1}, {0, 1});  // anchor ref at the parent's top-left
    r.SetLocalPosition({0, 0, 0});
    // The anchor point lies at (-500, 1000) from the parent's centre. Local (0, 0) is therefore
    // 500 to the right of it and 1000 below it, and an anchored position of (0, 0) is the anchor
    // point itself.
    EXPECT_FLOAT_EQ(r.AnchoredPosition().x, 500);
    EXPECT_FLOAT_EQ(r.AnchoredPosition().y, -1000);
    r.SetAnchoredPosition({0, 0});
    EXPECT_FLOAT_EQ(child.LocalPosition().x, -500);
    EXPECT_FLOAT_EQ(child.LocalPosition().y, 1000);
}

TEST(UiRect, ChildrenFollowWhenTheParentResizes) {
    ui_test::UiRuntime rt;
    auto& a = engine::ui::CreateUiObject(rt.Root(), "A");
    rt.Rect(a).SetSizeDelta({400, 400});
    auto& b = engine::ui::CreateStretched(a, "B");
    auto& c = engine::ui::CreateUiObject(b, "C");
    rt.Rect(c).SetAnchors({1, 1}, {1, 1});
    rt.Rect(c).SetSizeDelta({10, 10});
    // Only A is set, and no frame runs before the reads, so the change has to pass through B to C
    // by itself. B becomes 800 x 200 and its upper right corner, where C is anchored, lies at
    // (400, 100) from B's centre.
    rt.Rect(a).SetSizeDelta({800, 200});
    EXPECT_FLOAT_EQ(rt.Rect(b).Size().x, 800);
    EXPECT_FLOAT_EQ(c.LocalPosition().x, 400);
    EXPECT_FLOAT_EQ(c.LocalPosition().y, 100);
    // Reparenting recomputes against the new parent.
    auto& d = engine::ui::CreateUiObject(rt.Root(), "D");
    rt.Rect(d).SetSizeDelta({100, 100});
    // B stays stretched, so its width now comes from D's 100 instead of A's 800.
    b.SetParent(d);
    EXPECT_FLOAT_EQ(rt.Rect(b).Size().x, 100);
}

// Where a child's rect belongs, from its anchors and its parent's rect alone.
struct Expected {
    Vec2 Size, Local;
};
// The parent's lower-left corner is minus pivot times size, as its pivot is the origin. A parent
// of 800 x 600 with pivot (0.5, 1) starts at (-400, -600), so a child with anchors (0, 1) and (1,
// 1) spans (-400, 0) to (400, 0). With a child pivot x of 0.5 its pivot point is at (0, 0) plus
// the anchored position. The getters supply the inputs, so this tests the placement, not whether
// the setters stored their values.
Expected FromAnchors(RectTransform& parent, RectTransform& child) {
    const Vec2 ps = parent.Size(), pmin = -parent.Pivot().Scale(ps);
    const Vec2 a0 = pmin + child.AnchorMin().Scale(ps), a1 = pmin + child.AnchorMax().Scale(ps);
    return {(child.AnchorMax() - child.AnchorMin()).Scale(ps) + child.SizeDelta(),
            a0 + (a1 - a0).Scale(child.Pivot()) + child.AnchoredPosition()};
}

// Children are placed by what their anchors can feel of a parent's change (rows on the
// parent's pivot are skipped), so every kind of change must still reach each child that
// it moves: sizes along one axis or both, pivots, anchors, children moved, added and removed.
TEST(UiRect, EveryChildLandsWhereItsAnchorsSayAfterAnyRunOfChanges) {
    const Vec2 anchors[][2] = {{{0, 1}, {0, 1}}, {{0.5f, 1}, {0.5f, 1}}, {{0, 0}, {1, 1}}, {{1, 0}, {1, 0}},
                               {{0, 1}, {1, 1}}, {{0.5f, 0.5f}, {0.5f, 0.5f}}, {{0, 0.5f}, {0, 0.5f}}};
    // Several of these match an anchor point above. A child anchored at (0, 1) in a parent with
    // pivot (0, 1) stays put at any parent size, but has to move once that pivot changes.
    const Vec2 pivots[] = {{0, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {1, 0.5f}};
    ui_test::UiRuntime rt;
    auto& a = engine::ui::CreateUiObject(rt.Root(), "A");
    auto& b = engine::ui::CreateUiObject(a, "B");  // a parent inside a parent
    // B stretches with A, so a change to A's size also has to reach the children of B.
    rt.Rect(b).SetAnchors({0, 0}, {1, 1});
    rt.Rect(a).SetSizeDelta({800, 600});
    engine::GameObject* parents[] = {&a, &b};
    // The fixed seed and the plain remainder in pick give the same run of changes each time, so a
    // failing step can be repeated. pick returns 0 to n - 1 and n must not be 0.
    std::mt19937 random(26);
    auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    std::vector<engine::GameObject*> kids;
    auto addKid = [&] {
        auto& k = engine::ui::CreateUiObject(*parents[pick(2)], "K");
        auto& r = rt.Rect(k);
        const auto& an = anchors[pick(std::size(anchors))];
        r.SetAnchors(an[0], an[1]);
        r.SetPivot(pivots[pick(std::size(pivots))]);
        r.SetAnchoredPosition({static_cast<float>(pick(50)), -static_cast<float>(pick(50))});
        r.SetSizeDelta({static_cast<float>(10 + pick(90)), static_cast<float>(10 + pick(90))});
        kids.push_back(&k);
    };
    for (int i = 0; i < 12; ++i) addKid();
    for (int step = 0; step < 400; ++step) {
        auto& parent = rt.Rect(*parents[pick(2)]);
        std::string what;
        switch (pick(7)) {
            case 0: what = "width"; parent.SetSizeDelta(parent.SizeDelta() + Vec2{static_cast<float>(pick(80)) - 40, 0}); break;
            case 1: what = "height"; parent.SetSizeDelta(parent.SizeDelta() + Vec2{0, static_cast<float>(pick(80)) - 40}); break;
            case 2: what = "both"; parent.SetSizeDelta(parent.SizeDelta() + Vec2{7, -5}); break;
            case 3: what = "pivot"; parent.SetPivot(pivots[pick(std::size(pivots))]); break;
            case 4: {
                what = "anchors";
                const auto& an = anchors[pick(std::size(anchors))];
                rt.Rect(*kids[pick(kids.size())]).SetAnchors(an[0], an[1]);
                break;
            }
            case 5: what = "moved"; kids[pick(kids.size())]->SetParent(*parents[pick(2)]); break;
            default:
                // Removal needs more than six children, so at least six remain and the picks from
                // kids have something to choose from.
                if (kids.size() > 6 && pick(2)) {
                    what = "removed";
                    const size_t at = pick(kids.size());
                    kids[at]->DestroyImmediate();
                    // The pointer has to leave the list with its object, because the loop below
                    // reads through each entry.
                    kids.erase(kids.begin() + static_cast<long>(at));
                } else {
                    what = "added";
                    addKid();
                }
        }
        // Each child is checked after each step, not just the one changed, so one left behind by a
        // skipped update fails at the step that caused it.
        for (engine::GameObject* k : kids) {
            auto& r = rt.Rect(*k);
            const Expected e = FromAnchors(rt.Rect(*k->Parent()), r);
            SCOPED_TRACE("step " + std::to_string(step) + ": " + what);
            ASSERT_NEAR(k->LocalPosition().x, e.Local.x, 1e-3);
            ASSERT_NEAR(k->LocalPosition().y, e.Local.y, 1e-3);
            ASSERT_NEAR(r.Size().x, e.Size.x, 1e-3);
            ASSERT_NEAR(r.Size().y, e.Size.y, 1e-3);
        }
    }
}

TEST(UiRect, WorldCornersAreScreenPixelsUnderAScaledCanvas) {
    ui_test::UiRuntime rt(540, 960);
    auto& canvas = engine::ui::CreateCanvas(rt.Root(), "Canvas");  // 1080 x 1920 reference: scale 0.5
    auto& card = engine::ui::CreateUiObject(canvas, "Card");
    auto& r = rt.Rect(card);
    r.SetAnchors({0, 0}, {0, 0});
    r.SetPivot({0, 0});
    r.SetAnchoredPosition({100, 200});
    r.SetSizeDelta({400, 300});
    // Corners run from lower-left to upper-left, upper-right and lower-right. At scale 0.5 the
    // card starts at (50, 100) and measures 200 x 150 pixels, so its top is at 250 and its right
    // edge at x = 250.
    auto w = r.WorldCorners();
    EXPECT_NEAR(w[0].x, 50, 1e-3);
    EXPECT_NEAR(w[0].y, 100, 1e-3);
    EXPECT_NEAR(w[1].y, 250, 1e-3);
    EXPECT_NEAR(w[2].x, 250, 1e-3);
    EXPECT_NEAR(w[3].y, 100, 1e-3);
    r.SetRotation(90);  // about the pivot (lower-left): upper-left swings to the left
    w = r.WorldCorners();
    // The left edge, 150 pixels long, now points left from the pivot at (50, 100), so its far end
    // is off the screen at x = -100.
    EXPECT_NEAR(w[1].x, 50 - 150, 1e-2);
    EXPECT_NEAR(w[1].y, 100, 1e-2);
}

}  // namespace
