// A vertical scroll view of N cards (an image and two texts each) at 540 x 960,
// headless: one frame of the runtime (scroll physics, layout) plus drawing, while the
// list scrolls. The cost should follow the visible cards, not the list length.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/ui/BenchRuntime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/host/HeadlessHost.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToastLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine::ui;

struct ListScene : BenchRuntime {
    ScrollRect* Scroll = nullptr;
    engine::GameObject* Content = nullptr;

    explicit ListScene(int rows) : BenchRuntime("bs-bench-ui") {
        auto& canvas = CreateCanvas(Runtime->GetScene().Root(), "Canvas", 0.2f);
        Scroll = &UiFactory::CreateScrollView(canvas, "List", true, 16);
        Scroll->Owner().GetComponent<RectTransform>()->Stretch();
        Content = &Scroll->Content()->Owner();
        for (int i = 0; i < rows; ++i) MakeCard(*Content, i);
        Host->RunFrames(2);
    }

    static void MakeCard(engine::GameObject& parent, int i) {
        auto& card = CreateUiObject(parent, "Card");
        card.GetComponent<RectTransform>()->SetSizeDelta({1000, 220});
        auto& le = card.AddComponent<LayoutElement>();
        le.PreferredHeight = 220;
        card.AddComponent<Image>().SetColor(UiPalette::PANEL);
        auto& pic = CreateUiObject(card, "Picture");
        auto& prt = *pic.GetComponent<RectTransform>();
        prt.SetAnchors({0, 0.5f}, {0, 0.5f});
        prt.SetPivot({0, 0.5f});
        prt.SetAnchoredPosition({20, 0});
        prt.SetSizeDelta({180, 180});
        pic.AddComponent<Image>().SetColor({0.3f + (i % 7) * 0.1f, 0.5f, 0.7f, 1});
        auto& title = UiFactory::CreateLabel(card, "Title", "Card number " + std::to_string(i + 1), 44);
        title.Rect().Stretch({230, 110}, {-20, -20});
        title.SetBold(true);
        auto& sub = UiFactory::CreateLabel(card, "Subtitle", "<color=#8FC8FF>by</color> maker " + std::to_string(i % 97), 34);
        sub.Rect().Stretch({230, 20}, {-20, -120});
    }
};

void ScrollFrames(benchmark::State& state) {
    ListScene scene(static_cast<int>(state.range(0)));
    UiSystem& ui = UiSystem::Of(scene.Runtime->GetScene());
    Renderer& renderer = ui.OffscreenRenderer();
    float n = 1;
    int visited = 0;
    for (auto _ : state) {
        // A steady fling down the list, restarted at the end.
        n -= 0.0005f;
        if (n < 0) n = 1;
        scene.Scroll->SetVerticalNormalizedPosition(n);
        scene.Host->RunFrame();
        renderer.Render(ui);
        visited = renderer.Stats().NodesVisited;
    }
    state.counters["nodes_drawn"] = visited;
    state.counters["rows"] = static_cast<double>(state.range(0));
}
BENCHMARK(ScrollFrames)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

/// Placing a toast over a list of N cards that take taps: every frame a toast shows, the
/// controls on screen are collected (the cards outside the list's mask are skipped) and
/// the toast placed clear of them.
void ToastPlacement(benchmark::State& state) {
    ListScene scene(static_cast<int>(state.range(0)));
    for (auto& child : scene.Content->Children()) child->AddComponent<Button>();
    UiSystem& ui = UiSystem::Of(scene.Runtime->GetScene());
    ui.UpdateCanvases();
    size_t controls = 0;
    for (auto _ : state) {
        const std::vector<UiRect> avoid = ToastObstacles(ui);
        controls = avoid.size();
        benchmark::DoNotOptimize(LayOutToast("Copied the seed -1778807861", ui.ScreenSize(), avoid));
    }
    state.counters["controls_on_screen"] = static_cast<double>(controls);
}
BENCHMARK(ToastPlacement)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

/// The toolkit's share of a frame: move the content, run the layout pass, draw.
void ScrollDraw(benchmark::State& state) {
    ListScene scene(static_cast<int>(state.range(0)));
    UiSystem& ui = UiSystem::Of(scene.Runtime->GetScene());
    Renderer& renderer = ui.OffscreenRenderer();
    float n = 1;
    for (auto _ : state) {
        n -= 0.0005f;
        if (n < 0) n = 1;
        scene.Scroll->SetVerticalNormalizedPosition(n);
        ui.UpdateCanvases();
        renderer.Render(ui);
    }
}
BENCHMARK(ScrollDraw)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

/// The same frames with inertia doing the scrolling (no code moving the content).
void FlingFrames(benchmark::State& state) {
    ListScene scene(static_cast<int>(state.range(0)));
    UiSystem& ui = UiSystem::Of(scene.Runtime->GetScene());
    Renderer& renderer = ui.OffscreenRenderer();
    for (auto _ : state) {
        if (scene.Scroll->Velocity().y < 50) {
            if (scene.Scroll->VerticalNormalizedPosition() < 0.05f) scene.Scroll->SetVerticalNormalizedPosition(1);
            scene.Scroll->SetVelocity({0, 6000});
        }
        scene.Host->RunFrame();
        renderer.Render(ui);
    }
}
BENCHMARK(FlingFrames)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

/// A frame after the list changed (one card resized): the layout pass walks the list.
void RelayoutFrames(benchmark::State& state) {
    ListScene scene(static_cast<int>(state.range(0)));
    UiSystem& ui = UiSystem::Of(scene.Runtime->GetScene());
    Renderer& renderer = ui.OffscreenRenderer();
    auto* first = scene.Content->GetChild(0).GetComponent<LayoutElement>();
    bool tall = false;
    for (auto _ : state) {
        tall = !tall;
        first->PreferredHeight = tall ? 260 : 220;
        first->SetDirty();
        scene.Host->RunFrame();
        renderer.Render(ui);
    }
}
BENCHMARK(RelayoutFrames)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

/// The toolkit's share of that: the layout pass over the whole list, then drawing.
void RelayoutDraw(benchmark::State& state) {
    ListScene scene(static_cast<int>(state.range(0)));
    UiSystem& ui = UiSystem::Of(scene.Runtime->GetScene());
    Renderer& renderer = ui.OffscreenRenderer();
    auto* first = scene.Content->GetChild(0).GetComponent<LayoutElement>();
    bool tall = false;
    for (auto _ : state) {
        tall = !tall;
        first->PreferredHeight = tall ? 260 : 220;
        first->SetDirty();
        ui.UpdateCanvases();
        renderer.Render(ui);
    }
}
BENCHMARK(RelayoutDraw)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
