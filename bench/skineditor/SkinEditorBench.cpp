// One painting frame end to end: the ray cast of the press, the brush stamp on the
// skin, and the view's re-render of the model (both layers) at the view's size.
#include "UiTestRuntime.h"
#include "app/scene/SkinMakerScreen.h"
#include "app/skinmaker/editor/DrawScreenLayout.h"
#include "app/skinmaker/editor/PaintSurface.h"
#include "app/skinmaker/editor/PanelSkinMakerController.h"
#include "app/skinmodel/SkinLayout.h"
#include "app/skinmodel/SkinModelPreview.h"
#include "engine/render3d/ModelView.h"

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace app::SkinMaker;

namespace {

/// The model preview with an editor painting on it, a new skin open at the largest stamp.
struct PreviewEditor {
    ui_test::UiRuntime rt;
    SkinModelPreviewParts parts;
    PanelSkinMakerController* editor = nullptr;

    PreviewEditor(int width, int height) : rt(width, height) {
        engine::GameObject& canvas = rt.MakeCanvas();
        SkinModelPreviewOptions options;
        options.followPicker = false;
        parts = BuildSkinModelPreview(canvas, options);
        auto& surface = parts.view->AddComponent<PaintSurface>();
        editor = &canvas.AddComponent<PanelSkinMakerController>();
        editor->modelPreview = parts.preview;
        editor->rollingModel = parts.rollingModel;
        editor->modelView = parts.modelView;
        editor->paintSurface = &surface;
        rt.Frames(2);
        editor->InitNewCurrent3DModel({}, false);
        editor->SelectSize(4);
    }
};

void PaintingFrame(benchmark::State& state) {
    PreviewEditor bench(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    ui_test::UiRuntime& rt = bench.rt;
    SkinModelPreviewParts& parts = bench.parts;
    PanelSkinMakerController& editor = *bench.editor;
    rt.Frames(2);
    engine::Vec2 centre = ui_test::UiRuntime::Rect(*parts.view).ScreenRect().Center();
    rt.Events().PointerDown(centre);
    int i = 0;
    for (auto _ : state) {
        // Alternate colours so every frame changes the skin and the view re-renders.
        editor.SetCurrentColor((++i & 1) ? engine::Color{1, 0, 0, 1} : engine::Color{0, 0, 1, 1}, false);
        rt.Frames(1);
    }
    rt.Events().PointerUp(centre);
    state.counters["renders"] = parts.modelView->RenderCount();
}
BENCHMARK(PaintingFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// The whole drawing screen as the app builds it (tools, layout for the window's shape,
// the 2D view shown) with mirror painting on: each frame stamps twice.
void PaintingFrameMirrored(benchmark::State& state) {
    ui_test::UiRuntime rt(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    engine::GameObject& canvas = engine::ui::CreateCanvas(rt.Root(), "Canvas");
    auto* scaler = canvas.GetComponent<engine::ui::CanvasScaler>();
    scaler->SetReferenceResolution({1080, 1920});
    engine::GameObject& content = engine::ui::CreateStretched(canvas, "Content");
    PanelSkinMakerController& editor = app::scene::BuildSkinMakerScreen(content, scaler);
    rt.Frames(2);
    editor.InitNewCurrent3DModel({}, false);
    editor.SelectSize(4);
    editor.SetMirror(true);
    engine::GameObject* screen = content.FindChild("DrawScreen");
    // The 2D view shows too: beside the model in landscape; over it, turned on, in
    // portrait, where the press paints on the flat view instead.
    screen->GetComponent<DrawScreenLayout>()->SetView2D(true);
    rt.Frames(3);
    const bool landscape = state.range(0) > state.range(1);
    engine::GameObject* view = landscape ? screen->FindChild("Stage")->FindChild("SkinModelPreview")->FindChild("ModelView")
                                         : screen->FindChild("View2D");
    engine::Vec2 centre = ui_test::UiRuntime::Rect(*view).ScreenRect().Center();
    rt.Events().PointerDown(centre);
    int i = 0;
    for (auto _ : state) {
        editor.SetCurrentColor((++i & 1) ? engine::Color{1, 0, 0, 1} : engine::Color{0, 0, 1, 1}, false);
        rt.Frames(1);
    }
    rt.Events().PointerUp(centre);
    state.counters["renders"] = editor.modelView->RenderCount();
}
BENCHMARK(PaintingFrameMirrored)->Args({1080, 1920})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

// A fast drag: each frame the pointer jumps from one end of the model's front to the
// other, so the frame's stamp joins the last by a line of the largest stamps, mirrored.
void PaintingFrameFastDrag(benchmark::State& state) {
    PreviewEditor bench(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    ui_test::UiRuntime& rt = bench.rt;
    SkinModelPreviewParts& parts = bench.parts;
    PanelSkinMakerController& editor = *bench.editor;
    editor.SetMirror(true);
    rt.Frames(2);
    // The ends of the face under the view's centre, along its vertical centre line.
    const engine::Vec2 centre = ui_test::UiRuntime::Rect(*parts.view).ScreenRect().Center();
    const auto tagAt = [&](engine::Vec2 p) -> int {
        auto pick = PickSkin(*parts.modelView, p, 64, 64);
        return pick ? FaceTag(pick->Place.layer, pick->Place.part, pick->Place.face) : -1;
    };
    const int face = tagAt(centre);
    const auto reach = [&](float dir) {
        float d = 0;
        while (d < 2000 && tagAt(centre + engine::Vec2{0, dir * (d + 1)}) == face) d += 1;
        return centre + engine::Vec2{0, dir * std::max(0.0f, d - 3)};
    };
    const engine::Vec2 top = reach(-1), bottom = reach(1);
    rt.Events().PointerDown(top);
    rt.Frames(1);
    int i = 0;
    for (auto _ : state) {
        ++i;
        editor.SetCurrentColor((i & 1) ? engine::Color{1, 0, 0, 1} : engine::Color{0, 0, 1, 1}, false);
        rt.Events().PointerMove((i & 1) ? bottom : top);
        rt.Frames(1);
    }
    rt.Events().PointerUp(top);
    state.counters["renders"] = parts.modelView->RenderCount();
}
BENCHMARK(PaintingFrameFastDrag)->Args({540, 960})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
