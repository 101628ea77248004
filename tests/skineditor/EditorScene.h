/*
 * Builds a working skin editor for the tests. The constructor creates the canvas, the model
 * preview and the paint surface, hands their parts to the controller and then starts it on a
 * model. Tests work in screen points: Stroke sends pointer events through the runtime, and Pixels
 * and PixelUnder read the result from the editor's texDraw. Pixels returns its own list, so a
 * state taken before an action can be compared with one taken after it.
 */
#pragma once
// The editor on the real model preview, view and ray cast, in a 540 x 960 screen.
#include <gtest/gtest.h>

#include "UiTestRuntime.h"
#include "app/skinmodel/SkinModelPreview.h"
#include "app/skinmaker/editor/PaintSurface.h"
#include "app/skinmaker/editor/PanelSkinMakerController.h"
#include "app/skinmaker/editor/SkinColor.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObject.h"

namespace skin_test {

using app::SkinMaker::PaintSurface;
using app::SkinMaker::PanelSkinMakerController;
using app::SkinMaker::SkinModelPreviewParts;
using engine::Color32;
using engine::Vec2;

struct EditorScene : ui_test::UiRuntime {
    EditorScene() : ui_test::UiRuntime(540, 960) {
        engine::GameObject& canvas = MakeCanvas();
        app::SkinMaker::SkinModelPreviewOptions options;
        options.followPicker = false;
        Parts = app::SkinMaker::BuildSkinModelPreview(canvas, options);
        Surface = &Parts.view->AddComponent<PaintSurface>();
        Editor = &canvas.AddComponent<PanelSkinMakerController>();
        Editor->modelPreview = Parts.preview;
        Editor->rollingModel = Parts.rollingModel;
        Editor->modelView = Parts.modelView;
        Editor->modelPicker = Parts.picker;
        Editor->paintSurface = Surface;
        Editor->drawScreen = engine::ui::CreateStretched(canvas, "DrawScreen").Self();
        // Frames run before and after the model is started, so the preview is in place first and
        // the editor is ready when the constructor returns.
        Frames(2);
        Editor->InitNewCurrent3DModel({}, false);
        Frames(2);
    }
    SkinModelPreviewParts Parts;
    PaintSurface* Surface = nullptr;
    PanelSkinMakerController* Editor = nullptr;

    engine::ui::UiRect ViewRect() { return Rect(*Parts.view).ScreenRect(); }
    Vec2 OnModel() { return ViewRect().Center(); }
    Vec2 BesideModel() { return {ViewRect().x + 6, ViewRect().Center().y}; }
    /// Press at `from`, move by `delta` over `frames` frames, release, one more frame.
    void Stroke(Vec2 from, Vec2 delta = {}, int frames = 2) {
        Events().PointerDown(from);
        for (int i = 1; i <= frames; ++i) {
            // The last move lands exactly on from + delta, the point of release: with 2 frames the
            // steps are one half and the whole.
            Events().PointerMove(from + delta * (static_cast<float>(i) / frames));
            Frames(1);
        }
        Events().PointerUp(from + delta);
        Frames(1);
    }
    std::vector<Color32> Pixels() { return Editor->texDraw->GetPixels32(); }
    Color32 PixelUnder(Vec2 screen) {
        auto pick = app::SkinMaker::PickSkin(*Parts.modelView, screen, Editor->texDraw->Width(), Editor->texDraw->Height());
        // A miss is recorded as a failure but does not stop the test, so a default colour is
        // returned.
        EXPECT_TRUE(pick.has_value());
        return pick ? app::SkinMaker::ToColor32(Editor->texDraw->GetPixel(pick->PixelX, pick->PixelY)) : Color32{};
    }
};

// Counts differing texels. The loop runs over a, so b must be at least as long.
inline int Changed(const std::vector<Color32>& a, const std::vector<Color32>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}


}  // namespace skin_test
