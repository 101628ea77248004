// The skin maker's drawing screen as the app builds it, at window sizes and through
// resizes: the model under a pick at its centre, the tools on screen, painting going on.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "UiTestRuntime.h"
#include "app/scene/SkinMakerScreen.h"
#include "app/skinmodel/SkinModelPreview.h"
#include "app/skinmaker/editor/FlatSkinView.h"
#include "app/skinmaker/editor/PanelSkinMakerController.h"
#include "app/skinmaker/editor/SkinMakerProbe.h"
#include "engine/render3d/ModelView.h"
#include "engine/ui/Button.h"

using app::SkinMaker::PanelSkinMakerController;
using engine::Vec2;

namespace {

// Builds the screen on a scaled canvas and starts an edit with no skin given, running frames after
// each stage, so a test begins with a screen that has already been updated at its window size.
struct SkinMakerWindow : ui_test::UiRuntime {
    SkinMakerWindow(int w, int h) : ui_test::UiRuntime(w, h) {
        engine::GameObject& canvas = engine::ui::CreateCanvas(Root(), "Canvas");
        auto* scaler = canvas.GetComponent<engine::ui::CanvasScaler>();
        scaler->SetReferenceResolution({1080, 1920});
        scaler->SetMatchWidthOrHeight(PanelSkinMakerController::SCALER_MATCH_AFTER_EDIT);
        engine::GameObject& content = engine::ui::CreateStretched(canvas, "Content");
        Editor = &app::scene::BuildSkinMakerScreen(content, scaler);
        Frames(2);
        Editor->InitNewCurrent3DModel({}, false);
        Frames(3);
    }
    // Frames run after the size change so that rects read afterwards belong to the new size. Rects
    // fetched earlier are plain values and have to be fetched again.
    void Resize(int w, int h) {
        Ui().SetScreenSize(w, h);
        Frames(3);
    }
    // Looks up a slash-separated path one child at a time, starting below the editor's own object.
    // A missing name ends the walk, records a failure with the whole path and returns a default
    // rect, so the test goes on without a null access.
    engine::ui::UiRect RectOf(const std::string& path) {
        engine::GameObject* o = &Editor->Owner();
        size_t from = 0;
        while (o && from <= path.size()) {
            size_t slash = path.find('/', from);
            if (slash == std::string::npos) slash = path.size();
            o = o->FindChild(path.substr(from, slash - from));
            // Steps past the slash. For "A/B", from goes 0, 2, 4; after the last name it is one
            // more than the length, which ends the loop.
            from = slash + 1;
        }
        EXPECT_NE(o, nullptr) << path;
        return o ? Rect(*o).ScreenRect() : engine::ui::UiRect{};
    }
    // Worked out anew on each call, so it follows the view through resizes.
    Vec2 ModelCentre() { return RectOf("DrawScreen/Stage/SkinModelPreview/ModelView").Center(); }
    PanelSkinMakerController* Editor = nullptr;
};

// A rect without area is refused, since a collapsed control would otherwise count as visible. Half
// a pixel of slack absorbs layout rounding: on a 540-wide screen a right edge at 540.4 passes and
// one at 540.6 fails.
bool OnScreen(engine::ui::UiRect r, Vec2 screen) {
    return r.w > 0 && r.h > 0 && r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= screen.x + 0.5f && r.y + r.h <= screen.y + 0.5f;
}

// The comparisons are strict, so rects that merely share an edge do not overlap: one ending at x =
// 100 and one starting there are apart.
bool Overlap(engine::ui::UiRect a, engine::ui::UiRect b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

TEST(SkinMakerScreen, AtEachSizeTheModelIsHitAtItsCentreAndTheControlsAreOnScreen) {
    struct Size {
        int w, h;
    };
    // Two portrait and three landscape sizes, each with a freshly built screen, so no layout
    // carries over from one size to the next.
    for (Size size : {Size{360, 640}, Size{540, 960}, Size{1280, 720}, Size{1920, 1080}, Size{1440, 900}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        SkinMakerWindow s(size.w, size.h);
        Vec2 screen = s.Ui().ScreenSize();
        // A value means that the ray through the view's centre met the model; 64 x 64 is the skin
        // size used to turn the hit into a pixel.
        auto pick = app::SkinMaker::PickSkin(*s.Editor->modelView, s.ModelCentre(), 64, 64);
        EXPECT_TRUE(pick.has_value());
        for (const char* path : {"DrawScreen/Stage/SideButtons/BtnUndo", "DrawScreen/Stage/SideButtons/BtnRedo",
                                 "DrawScreen/Stage/SideButtons/BtnLayer", "DrawScreen/Stage/SideButtons/BtnView2D",
                                 "DrawScreen/Stage/SideButtons/BtnParts", "DrawScreen/TopRow/BtnSave", "DrawScreen/TopRow/InputFieldName",
                                 "DrawScreen/Tools/BtnBrush", "DrawScreen/Tools/BtnBucket", "DrawScreen/Tools/MirrorPanel/BtnMirror",
                                 "DrawScreen/Tools/SizePanel/BtnSize4", "DrawScreen/Tools/ColorPanel/HexField"})
            EXPECT_TRUE(OnScreen(s.RectOf(path), screen)) << path;
        // The shape picker's title stays clear of the name row.
        EXPECT_FALSE(Overlap(s.RectOf("DrawScreen/TopRow/InputFieldName"), s.RectOf("DrawScreen/Stage/SkinModelPreview/ModelPicker")));
    }
}

TEST(SkinMakerScreen, AfterAResizeAndBackAnEditStillPaintsAndUndoes) {
    SkinMakerWindow s(540, 960);
    // Goes from portrait to landscape and back, so both changes of layout have happened before
    // painting is tried.
    s.Resize(1100, 700);
    s.Resize(540, 960);
    // The edit a saved skin's Edit starts: a copy of its picture.
    auto skin = engine::Texture::Create(64, 64, engine::TextureFormat::RGBA32);
    skin->SetPixels32(std::vector<engine::Color32>(64 * 64, engine::Color32{90, 90, 90, 255}));
    s.Editor->InitNewCurrent3DModel(skin, false);
    // Destroyed right after the edit starts, so the painting and undo below work only if the
    // editor no longer needs the caller's texture.
    engine::Texture::Destroy(skin);
    s.Frames(2);
    auto before = s.Editor->texDraw->GetPixels32();
    s.Events().PointerDown(s.ModelCentre());
    s.Frames(1);
    s.Events().PointerUp(s.ModelCentre());
    s.Frames(1);
    EXPECT_NE(s.Editor->texDraw->GetPixels32(), before);
    EXPECT_EQ(s.Editor->listSaveSteps.Count(), 1);
    // Undo goes through the button at its current place on screen instead of a direct call, which
    // also checks that the button can still be hit after the resizes.
    s.Tap(s.RectOf("DrawScreen/Stage/SideButtons/BtnUndo").Center());
    s.Frames(1);
    EXPECT_EQ(s.Editor->texDraw->GetPixels32(), before);
}

namespace {

using app::SkinMaker::FlatSkinView;

/// The texel (row 0 at the bottom) a 64-wide skin shows at a screen point of the view,
/// from the view's rect and the part of the skin it shows.
std::pair<int, int> TexelOnView(FlatSkinView& view, Vec2 p) {
    engine::ui::UiRect r = ui_test::UiRuntime::Rect(view.Owner()).ScreenRect();
    engine::ui::UiRect uv = view.ShownUv();
    // The point becomes a fraction of the view, then of the shown part, then a texel. With the
    // whole skin shown in a view 640 wide, a point 445 from the left gives 445 / 640 * 64 = 44.5,
    // so texel 44. The cast drops the fraction, which is a floor for points inside the view.
    return {static_cast<int>((uv.x + (p.x - r.x) / r.w * uv.w) * 64), static_cast<int>((uv.y + (p.y - r.y) / r.h * uv.h) * 64)};
}

}  // namespace

TEST(SkinMakerScreen, TheFlatViewIsAToggleInPortraitAndBesideTheModelInLandscape) {
    auto probe = [](SkinMakerWindow& s) { return app::SkinMaker::SkinMakerProbe(*s.Editor, {}); };
    {
        SkinMakerWindow portrait(540, 960);
        EXPECT_EQ(probe(portrait)["view2d"], false);
        portrait.Tap(portrait.RectOf("DrawScreen/Stage/SideButtons/BtnView2D").Center());
        portrait.Frames(2);
        EXPECT_EQ(probe(portrait)["view2d"], true);
        EXPECT_TRUE(OnScreen(portrait.RectOf("DrawScreen/View2D"), portrait.Ui().ScreenSize()));
        EXPECT_FALSE(Overlap(portrait.RectOf("DrawScreen/View2D"), portrait.RectOf("DrawScreen/Stage/SideButtons/BtnUndo")));
    }
    SkinMakerWindow landscape(1280, 720);
    // No button has been tapped in this window: the landscape layout alone brings the flat view
    // up.
    EXPECT_EQ(probe(landscape)["view2d"], true);
    engine::ui::UiRect flat = landscape.RectOf("DrawScreen/View2D");
    EXPECT_TRUE(OnScreen(flat, landscape.Ui().ScreenSize()));
    EXPECT_FALSE(Overlap(flat, landscape.RectOf("DrawScreen/Stage/SkinModelPreview/ModelView")));
    EXPECT_NEAR(flat.w, flat.h, 1);  // square texels
    // Back to portrait the toggle (off) rules again.
    landscape.Resize(720, 1280);
    // The toggle was never switched on in this window, so being visible in landscape must not have
    // changed it.
    EXPECT_EQ(probe(landscape)["view2d"], false);
}

TEST(SkinMakerScreen, PaintingOnTheFlatViewUsesTheToolMirrorAndOneUndoStep) {
    SkinMakerWindow s(1280, 720);
    FlatSkinView& view = *s.Editor->flatView;
    // Zooming in first and then back to 1 checks that no offset is left behind: at 1 the view must
    // show the whole skin again, which the aim below relies on.
    view.SetZoom(4, s.RectOf("DrawScreen/View2D").Center());
    s.Editor->SetMirror(true);
    s.Editor->SetCurrentColor({1, 0, 1, 1}, true);
    // The right arm's front, whatever the zoom shows: aim at its texel (44, 20 from the top).
    view.SetZoom(1);
    engine::ui::UiRect r = s.RectOf("DrawScreen/View2D");
    // Rows count from the bottom here, so 20 from the top is row 63 - 20 = 43. The added half aims
    // at the texel's centre, away from the borders where rounding could pick a neighbour.
    const Vec2 p{r.x + (44 + 0.5f) / 64 * r.w, r.y + (63 - 20 + 0.5f) / 64 * r.h};
    auto [tx, ty] = TexelOnView(view, p);
    ASSERT_EQ(tx, 44);
    ASSERT_EQ(ty, 43);
    auto before = s.Editor->texDraw->GetPixels32();
    s.Events().PointerDown(p);
    s.Frames(1);
    s.Events().PointerUp(p);
    s.Frames(1);
    auto after = s.Editor->texDraw->GetPixels32();
    const engine::Color32 magenta{255, 0, 255, 255};
    EXPECT_EQ(after[43 * 64 + 44], magenta);
    // The right arm's front spans columns 44 to 47 and the left one's 36 to 39. Flipping sends the
    // first column, 44, to the last, 39; row 52 from the top is 63 - 52 = 11.
    EXPECT_EQ(after[11 * 64 + 39], magenta);  // the left arm's front, flipped: (39, 52 from the top)
    int changed = 0;
    for (size_t i = 0; i < after.size(); ++i) changed += after[i] != before[i];
    // One texel under the pointer and one mirrored, nothing else. Both belong to a single undo
    // step, so one Undo must restore the pair.
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(s.Editor->listSaveSteps.Count(), 1);
    s.Editor->Undo();
    EXPECT_EQ(s.Editor->texDraw->GetPixels32(), before);
}

TEST(SkinMakerScreen, FlatViewZoomKeepsTheTexelUnderThePointerAndStaysInsideTheSkin) {
    SkinMakerWindow s(1280, 720);
    FlatSkinView& view = *s.Editor->flatView;
    engine::ui::UiRect r = s.RectOf("DrawScreen/View2D");
    // Off centre on both axes, because zooming about the view's middle would keep a centred point
    // in place even if the pointer position were ignored.
    const Vec2 p{r.x + r.w * 0.3f, r.y + r.h * 0.7f};
    auto before = TexelOnView(view, p);
    view.SetZoom(4, p);
    EXPECT_EQ(TexelOnView(view, p), before);
    // Far more than the skin's size in both directions, so the shown part has to stop at the
    // skin's right and bottom edges instead of running past them.
    view.Pan({-10000, 10000});
    engine::ui::UiRect uv = view.ShownUv();
    EXPECT_FLOAT_EQ(uv.x + uv.w, 1);
    EXPECT_FLOAT_EQ(uv.y, 0);
    view.SetZoom(100);
    EXPECT_EQ(view.Zoom(), FlatSkinView::MAX_ZOOM);
}

TEST(SkinMakerScreen, AFastDragOnTheFlatViewPaintsAnUnbrokenLineBetweenItsSamples) {
    SkinMakerWindow s(1280, 720);
    FlatSkinView& view = *s.Editor->flatView;
    view.SetZoom(1);
    s.Editor->SetCurrentColor({1, 0, 1, 1}, true);
    engine::ui::UiRect r = s.RectOf("DrawScreen/View2D");
    // The reverse of TexelOnView at zoom 1: gives the screen point at the centre of a texel, with
    // rows counted from the bottom.
    const auto at = [&](int x, int row) { return Vec2{r.x + (x + 0.5f) / 64 * r.w, r.y + (row + 0.5f) / 64 * r.h}; };
    // The line spans 7 columns but 12 rows, so it advances one row at a time and needs 13 texels,
    // both ends included.
    const Vec2 from = at(20, 40), to = at(27, 28);  // across the body's front
    ASSERT_EQ(TexelOnView(view, from), (std::pair<int, int>{20, 40}));
    ASSERT_EQ(TexelOnView(view, to), (std::pair<int, int>{27, 28}));
    auto before = s.Editor->texDraw->GetPixels32();
    s.Events().PointerDown(from);
    s.Frames(1);
    s.Events().PointerMove(to);  // one sample at the far end
    s.Frames(1);
    s.Events().PointerUp(to);
    s.Frames(1);
    auto after = s.Editor->texDraw->GetPixels32();
    // One texel on each of the 13 rows from 40 down to 28, each beside the one before.
    int lastX = -1;
    for (int row = 40; row >= 28; --row) {
        std::vector<int> painted;
        for (int x = 0; x < 64; ++x)
            if (after[static_cast<size_t>(row) * 64 + x] != before[static_cast<size_t>(row) * 64 + x]) painted.push_back(x);
        // None would be a gap in the line, and two would be a thickened step. The assert also
        // protects painted[0] below from an empty row.
        ASSERT_EQ(painted.size(), 1u) << "row " << row;
        // The first row has no predecessor, which the starting value -1 marks. Later rows may
        // shift by one column at most, so the texels touch at least diagonally.
        if (lastX >= 0) {
            EXPECT_LE(std::abs(painted[0] - lastX), 1) << "row " << row;
        }
        lastX = painted[0];
    }
    EXPECT_EQ(lastX, 27);
    // The press and the far sample belong to one drag, so the texels filled in between are undone
    // together with the ends.
    EXPECT_EQ(s.Editor->listSaveSteps.Count(), 1);
    s.Editor->Undo();
    EXPECT_EQ(s.Editor->texDraw->GetPixels32(), before);
}
