// A drag joins its samples: a pointer that jumps between two frames (a fast drag, few
// motion events) still paints an unbroken line on the face it crosses, and only there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "EditorScene.h"
#include "app/skinmodel/SkinLayout.h"

using namespace app::SkinMaker;
using engine::Color32;
using engine::Vec2;
using skin_test::EditorScene;

namespace {

const Color32 MARK{1, 2, 3, 255};  // in no default skin

std::set<int> ChangedTexels(const std::vector<Color32>& a, const std::vector<Color32>& b) {
    std::set<int> out;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) out.insert(static_cast<int>(i));
    return out;
}

/// Whether the texels (indexes of a `width`-wide skin) touch each other, side or corner,
/// in one piece.
bool InOnePiece(const std::set<int>& texels, int width) {
    if (texels.empty()) return false;
    std::set<int> seen{*texels.begin()};
    std::vector<int> todo{*texels.begin()};
    while (!todo.empty()) {
        const int i = todo.back();
        todo.pop_back();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = i % width + dx, y = i / width + dy;
                if (x < 0 || x >= width || y < 0) continue;
                const int j = y * width + x;
                if (texels.count(j) && seen.insert(j).second) todo.push_back(j);
            }
    }
    return seen.size() == texels.size();
}

/// A press at `from`, a frame, one sample at `to` (a fast drag), the release.
void Drag(EditorScene& s, Vec2 from, Vec2 to) {
    s.Events().PointerDown(from);
    s.Frames(1);
    s.Events().PointerMove(to);
    s.Frames(1);
    s.Events().PointerUp(to);
    s.Frames(1);
}

uint16_t TagOf(const SkinPick& p) { return FaceTag(p.Place.layer, p.Place.part, p.Place.face); }

/// Two screen points far apart on the view's vertical centre line whose texels lie on
/// the face under the centre, with the face all the way between them.
std::pair<Vec2, Vec2> EndsOfCentreFace(EditorScene& s) {
    const Vec2 c = s.OnModel();
    const auto centre = PickSkin(*s.Parts.modelView, c, 64, 64);
    EXPECT_TRUE(centre.has_value());
    if (!centre) return {c, c};
    const auto reach = [&](float dir) {
        float d = 0;
        for (; d < s.ViewRect().h; d += 1) {
            const auto p = PickSkin(*s.Parts.modelView, c + Vec2{0, dir * (d + 1)}, 64, 64);
            if (!p || TagOf(*p) != TagOf(*centre)) break;
        }
        return c + Vec2{0, dir * std::max(0.0f, d - 3)};  // a little inside the face's edge
    };
    return {reach(-1), reach(1)};
}

}  // namespace

TEST(StrokeLine, TwoFarApartSamplesOnOneFaceJoinIntoOneLineAtEveryBrushSizeAndMirror) {
    for (int size : {0, 2}) {
        SCOPED_TRACE("size " + std::to_string(size));
        EditorScene s;
        s.Editor->currentCountDrawPixels = size;
        s.Editor->SetCurrentColor(ToColor(MARK), true);
        const auto [from, to] = EndsOfCentreFace(s);
        const auto a = PickSkin(*s.Parts.modelView, from, 64, 64), b = PickSkin(*s.Parts.modelView, to, 64, 64);
        ASSERT_TRUE(a && b);
        ASSERT_EQ(TagOf(*a), TagOf(*b));
        ASSERT_GE(std::abs(b->PixelY - a->PixelY), 6) << "the ends lie far apart on the skin";
        const auto before = s.Pixels();
        Drag(s, from, to);
        const std::set<int> line = ChangedTexels(before, s.Pixels());
        EXPECT_TRUE(line.count(a->PixelY * 64 + a->PixelX));
        EXPECT_TRUE(line.count(b->PixelY * 64 + b->PixelX));
        EXPECT_TRUE(InOnePiece(line, 64)) << "a gap between the samples";
        // The stamps reach at most their side past the face.
        const TexelBlock face = s.Editor->TexelMap().FaceBlock(TagOf(*a));
        const int side = size == 0 ? 1 : 2 * size;  // the stamp on a 64-wide skin
        for (int i : line) {
            const int x = i % 64, y = i / 64;
            EXPECT_TRUE(x >= face.x - side && x < face.x + face.w + side && y >= face.y - side && y < face.y + face.h + side) << x << "," << y;
        }
        EXPECT_EQ(s.Editor->listSaveSteps.Count(), 1);
        s.Editor->Undo();
        EXPECT_EQ(s.Pixels(), before);

        // Mirrored: the same line and its mirror image, still one undo step.
        s.Editor->SetMirror(true);
        Drag(s, from, to);
        std::set<int> expected = line;
        for (int i : line)
            if (auto m = s.Editor->TexelMap().MirrorOf(i % 64, i / 64)) expected.insert(*m);
        EXPECT_EQ(ChangedTexels(before, s.Pixels()), expected);
        EXPECT_EQ(s.Editor->listSaveSteps.Count(), 1);
        s.Editor->Undo();
        EXPECT_EQ(s.Pixels(), before);
    }
}

TEST(StrokeLine, ACrossingToAnotherFaceOrAJumpOffTheModelStartsANewSegment) {
    EditorScene s;
    s.Editor->SetCurrentColor(ToColor(MARK), true);
    const Vec2 c = s.OnModel();
    const auto centre = PickSkin(*s.Parts.modelView, c, 64, 64);
    ASSERT_TRUE(centre);
    // The first point up the centre line on another face (the head's, above the body).
    Vec2 other = c;
    for (float d = 1; d < s.ViewRect().h / 2; d += 1) {
        const auto p = PickSkin(*s.Parts.modelView, c - Vec2{0, d}, 64, 64);
        if (p && TagOf(*p) != TagOf(*centre)) {
            other = c - Vec2{0, d + 6};
            break;
        }
    }
    const auto far = PickSkin(*s.Parts.modelView, other, 64, 64);
    ASSERT_TRUE(far);
    ASSERT_NE(TagOf(*far), TagOf(*centre));

    // Across two faces: each sample stamps alone.
    auto before = s.Pixels();
    Drag(s, c, other);
    EXPECT_EQ(ChangedTexels(before, s.Pixels()), (std::set<int>{centre->PixelY * 64 + centre->PixelX, far->PixelY * 64 + far->PixelX}));
    s.Editor->Undo();

    // Off the model and back onto the same face: the texels between are left alone.
    const auto [from, to] = EndsOfCentreFace(s);
    const auto a = PickSkin(*s.Parts.modelView, from, 64, 64), b = PickSkin(*s.Parts.modelView, to, 64, 64);
    ASSERT_TRUE(a && b);
    before = s.Pixels();
    s.Events().PointerDown(from);
    s.Frames(1);
    s.Events().PointerMove(s.BesideModel());
    s.Frames(1);
    s.Events().PointerMove(to);
    s.Frames(1);
    s.Events().PointerUp(to);
    s.Frames(1);
    EXPECT_EQ(ChangedTexels(before, s.Pixels()), (std::set<int>{a->PixelY * 64 + a->PixelX, b->PixelY * 64 + b->PixelX}));
}

TEST(StrokeLine, TheEraserJoinsItsSamplesToo) {
    EditorScene s;
    if (s.Editor->isOuterLayer) s.Editor->LayerButtonCLicked();  // the opaque layer, so every erase shows
    s.Editor->currentMakerBtnActive = TOOL_ERASER;
    const auto [from, to] = EndsOfCentreFace(s);
    const auto a = PickSkin(*s.Parts.modelView, from, 64, 64), b = PickSkin(*s.Parts.modelView, to, 64, 64);
    ASSERT_TRUE(a && b);
    const auto before = s.Pixels();
    Drag(s, from, to);
    const std::set<int> changed = ChangedTexels(before, s.Pixels());
    EXPECT_TRUE(changed.count(a->PixelY * 64 + a->PixelX) && changed.count(b->PixelY * 64 + b->PixelX));
    EXPECT_TRUE(InOnePiece(changed, 64));
}
