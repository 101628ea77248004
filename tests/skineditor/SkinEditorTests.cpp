// The editor through the real model, view and ray cast: presses, tools, layers, undo.
#include "EditorScene.h"
#include "app/skinmaker/editor/PaintSurface.h"
#include "app/skinmaker/editor/PanelSkinMakerController.h"
#include "app/skinmaker/editor/SkinColor.h"
#include "app/skinmaker/editor/SkinMakerProbe.h"
#include "app/skinmodel/SkinModelPreview.h"
#include "engine/render3d/MeshCollider.h"
#include "engine/render3d/MeshRenderer.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace app::SkinMaker;
using engine::Color;
using engine::Color32;
using engine::Vec2;
using skin_test::Changed;
using skin_test::EditorScene;


// The texture pointers must differ while the pixels match, which together show a copy: painting
// must not reach the texture that the template hands out as its default.
TEST(SkinEditor, StartsOnACopyOfTheDefaultSkinWithTheOuterLayerActive) {
    EditorScene s;
    auto* preview = s.Parts.preview.Get();
    engine::Texture* def = preview->Templates()[0].DefaultSkin.Get();
    ASSERT_NE(s.Editor->texDraw.Get(), def);
    EXPECT_EQ(s.Pixels(), def->GetPixels32());
    EXPECT_EQ(s.Editor->texDraw->Filter(), engine::FilterMode::Point);
    EXPECT_TRUE(s.Editor->isOuterLayer);
    EXPECT_TRUE(s.Editor->isSave);
    EXPECT_EQ(s.Editor->currentMakerBtnActive, 3);
    EXPECT_EQ(s.Editor->currentCountDrawPixels, 0);
    using engine::render3d::MeshCollider;
    // Collider and material move together: the active layer has its collider on and the shown
    // material, the other has its collider off and the hidden one. Modes are compared instead of
    // material pointers, so a renderer holding its own instance also passes.
    EXPECT_TRUE(s.Editor->outerLayerRenderer->Owner().GetComponent<MeshCollider>()->Enabled());
    EXPECT_FALSE(s.Editor->innerLayerRenderer->Owner().GetComponent<MeshCollider>()->Enabled());
    EXPECT_EQ(s.Editor->outerLayerRenderer->SharedMaterial()->MainTexture().Get(), s.Editor->texDraw.Get());
    EXPECT_EQ(s.Editor->innerLayerRenderer->SharedMaterial()->Mode(), s.Editor->hiddenMaterial->Mode());
    s.Editor->LayerButtonCLicked();
    EXPECT_TRUE(s.Editor->innerLayerRenderer->Owner().GetComponent<MeshCollider>()->Enabled());
    EXPECT_EQ(s.Editor->innerLayerRenderer->SharedMaterial()->Mode(), s.Editor->shownMaterial->Mode());
}

// The place where the press starts decides the whole gesture, so a drag that later crosses the
// model still only turns it and adds no undo step.
TEST(SkinEditor, APressBesideTheModelTurnsItAndNeverPaintsEvenOverTheModel) {
    EditorScene s;
    auto before = s.Pixels();
    s.Parts.rollingModel->mouseSensitivity = 0.5f;
    // Starts beside the model and ends on it.
    s.Stroke(s.BesideModel(), s.OnModel() - s.BesideModel(), 6);
    EXPECT_EQ(s.Pixels(), before);
    EXPECT_NE(s.Parts.rollingModel->angleHorizontalSpeed, 0);
    EXPECT_EQ(s.Editor->listSaveSteps.Count(), 0);
    EXPECT_TRUE(s.Editor->isSave);
}

TEST(SkinEditor, APressOnTheModelPaintsFromItsFirstFrameAndDoesNotTurnIt) {
    EditorScene s;
    const Color green{0, 1, 0, 1};
    s.Editor->SetCurrentColor(green, true);
    // The pointer is driven by hand instead of through Stroke, because the first checks must run
    // after one frame with the press still held.
    s.Events().PointerDown(s.OnModel());
    s.Frames(1);
    EXPECT_EQ(s.PixelUnder(s.OnModel()), (Color32{0, 255, 0, 255}));
    EXPECT_TRUE(s.Editor->needToSave);
    EXPECT_FALSE(s.Editor->isSave);
    // Moving 40 units within the same press would turn the model if the drag were shared with it.
    // Both speeds must stay 0, and the press and the move together must make one undo step.
    s.Events().PointerMove(s.OnModel() + Vec2{0, 40});
    s.Frames(1);
    s.Events().PointerUp(s.OnModel() + Vec2{0, 40});
    s.Frames(1);
    EXPECT_EQ(s.Parts.rollingModel->angleHorizontalSpeed, 0);
    EXPECT_EQ(s.Parts.rollingModel->angleVerticalSpeed, 0);
    EXPECT_TRUE(s.Parts.rollingModel->CanRotateModel());
    EXPECT_EQ(s.Editor->listSaveSteps.Count(), 1);
    EXPECT_TRUE(s.Editor->listSaveSteps.UndoEnabled());
    // A tap between two frames paints once too.
    s.Editor->SetCurrentColor({0, 0, 1, 1}, true);
    s.Tap(s.OnModel());
    s.Frames(1);
    EXPECT_EQ(s.PixelUnder(s.OnModel()), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(s.Editor->listSaveSteps.Count(), 2);
}

TEST(SkinEditor, FillOnTheOuterLayerRecoloursEveryOpaquePixelAndKeepsTransparentOnes) {
    EditorScene s;
    auto before = s.Pixels();
    // Tool indexes as these tests use them: 0 fills, 1 erases, 2 picks a colour, and 3, active at
    // the start, paints.
    s.Editor->SetActiveBtnMakerColor(0);
    s.Editor->SetCurrentColor({1, 0, 1, 1}, true);
    s.Stroke(s.OnModel());
    auto after = s.Pixels();
    int opaque = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        // Only alpha 0 counts as transparent. A half-transparent pixel takes the other branch and
        // must come out fully opaque.
        if (before[i].a == 0) {
            EXPECT_EQ(after[i], before[i]) << i;
        } else {
            EXPECT_EQ(after[i], (Color32{255, 0, 255, 255})) << i;
            ++opaque;
        }
    }
    EXPECT_GT(opaque, 64 * 16);  // the inner body too, not only the overlay
    // Fewer than 4096 opaque pixels means that at least one was transparent, so the branch for
    // untouched pixels really ran.
    EXPECT_LT(opaque, 64 * 64);
}

TEST(SkinEditor, EraserLeavesTransparentWhite) {
    EditorScene s;
    s.Editor->SetActiveBtnMakerColor(1);
    s.Editor->SelectSize(2);
    auto before = s.Pixels();
    s.Stroke(s.OnModel());
    auto after = s.Pixels();
    // An upper bound and not an exact count: a 4 x 4 stamp covers 16 pixels, but one that already
    // held the erased value does not show up as changed.
    EXPECT_EQ(Changed(before, after) <= 16, true);
    // All four channels are compared, so transparent black would fail although it looks the same
    // on screen.
    EXPECT_EQ(s.PixelUnder(s.OnModel()), (Color32{255, 255, 255, 0}));
}

TEST(SkinEditor, ThePickerAddsAnUndoEntryAndUndoBringsThePreviousColourBack) {
    EditorScene s;
    const Color start{0.2f, 0.4f, 0.6f, 1};
    s.Editor->SetCurrentColor(start, true);
    // Read before the picker is used, so the expected colour comes from the skin and not from the
    // editor's current colour.
    Color32 under = s.PixelUnder(s.OnModel());
    s.Editor->SetActiveBtnMakerColor(2);
    auto before = s.Pixels();
    s.Stroke(s.OnModel());
    // Colours are compared as bytes, which keeps float rounding out of it: 0.2, 0.4 and 0.6 stand
    // for 51, 102 and 153.
    EXPECT_EQ(ToColor32(s.Editor->CurrentColor()), under);
    EXPECT_EQ(s.Pixels(), before);
    // The history holds colour changes as well as pictures: this step leaves every pixel alone,
    // yet it can be undone.
    EXPECT_EQ(s.Editor->listSaveSteps.Count(), 1);
    s.Editor->Undo();
    EXPECT_EQ(ToColor32(s.Editor->CurrentColor()), ToColor32(start));
    EXPECT_TRUE(s.Editor->listSaveSteps.RedoEnabled());
}

TEST(SkinEditor, UndoRestoresThePictureAndANewStrokeDropsRedo) {
    EditorScene s;
    auto original = s.Pixels();
    s.Editor->SetCurrentColor({1, 0, 0, 1}, true);
    s.Stroke(s.OnModel());
    auto afterFirst = s.Pixels();
    s.Editor->SetCurrentColor({0, 1, 0, 1}, true);
    s.Stroke(s.OnModel() + Vec2{0, 60});
    s.Editor->Undo();
    EXPECT_EQ(s.Pixels(), afterFirst);
    s.Editor->Undo();
    EXPECT_EQ(s.Pixels(), original);
    EXPECT_FALSE(s.Editor->listSaveSteps.UndoEnabled());
    s.Editor->Redo();
    EXPECT_EQ(s.Pixels(), afterFirst);
    // Two strokes, two undos and one redo leave one step applied and one waiting. The new stroke
    // drops the waiting step and adds its own, so the count is 2 and not 3.
    s.Stroke(s.OnModel() + Vec2{0, -60});
    EXPECT_FALSE(s.Editor->listSaveSteps.RedoEnabled());
    EXPECT_EQ(s.Editor->listSaveSteps.Count(), 2);
}

TEST(SkinEditor, NothingPaintsWhileBlockedOrWithBothLayersShown) {
    EditorScene s;
    auto before = s.Pixels();
    // Each of the two conditions is set alone and lifted before the next one, so neither can hide
    // a failure of the other.
    s.Editor->isPaintingBlocked = true;
    s.Stroke(s.OnModel());
    s.Editor->isPaintingBlocked = false;
    s.Editor->ShowBothLayers(true);
    s.Stroke(s.OnModel());
    EXPECT_EQ(s.Pixels(), before);
    EXPECT_EQ(s.Editor->listSaveSteps.Count(), 0);
    s.Editor->ShowBothLayers(false);
    // The same stroke with both conditions lifted must paint. This shows that the earlier strokes
    // were refused and did not simply miss the model.
    s.Stroke(s.OnModel());
    EXPECT_NE(s.Pixels(), before);
}

TEST(SkinEditor, ImportedSkinsAreCopiedAnd128WideStampsAreTwiceAsLarge) {
    EditorScene s;
    auto imported = engine::Texture::Create(128, 128, engine::TextureFormat::RGBA32);
    imported->SetPixels32(std::vector<Color32>(128 * 128, Color32{10, 20, 30, 255}));
    // Filled in first so that the check for an empty name proves that starting an edit clears it.
    s.Editor->newNameYourSkin = "kept?";
    s.Editor->StartEditFromRandomizer(imported);
    s.Frames(2);
    EXPECT_TRUE(s.Editor->newNameYourSkin.empty());
    EXPECT_NE(s.Editor->texDraw.Get(), imported.Get());
    s.Editor->SelectSize(1);  // 4 pixels on a 128-wide skin
    s.Stroke(s.OnModel());
    // The imported picture has one flat colour, so no stamped pixel can match its neighbours by
    // chance: 4 x 4 gives exactly 16 changes.
    EXPECT_EQ(Changed(imported->GetPixels32(), s.Pixels()), 16);
    EXPECT_EQ(imported->GetPixel(0, 0).r, 10 / 255.0f);  // the caller's texture is untouched
    auto probe = SkinMakerProbe(*s.Editor, ProbePixel{0, 0});
    EXPECT_EQ(probe["texture"]["width"], 128);
    EXPECT_EQ(probe["pixel"]["rgba"], nlohmann::json::array({10, 20, 30, 255}));
    EXPECT_EQ(probe["saveSteps"], 1);
    // Valid columns run from 0 to 127, so 128 is the first one outside and must throw instead of
    // reading past the row.
    EXPECT_THROW(SkinMakerProbe(*s.Editor, ProbePixel{128, 0}), std::runtime_error);
    // The import can be destroyed while the screen is still open, because the editor works on its
    // own copy. Closing then has to empty the undo history.
    engine::Texture::Destroy(imported);
    s.Editor->CloseDrawScreen();
    EXPECT_EQ(s.Editor->listSaveSteps.Count(), 0);
}
