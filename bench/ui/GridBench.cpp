// A list of N skin-sized cards laid out as a grid of three columns at 540 x 960: a frame
// while it scrolls (no layout pass: the cells keep their places), and a frame after one
// card changed (the grid measures and places every cell again, as it does on a resize).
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
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine::ui;

// The base is constructed first, so Runtime and Host are ready here. Scroll and Content point into
// the scene that the base owns.
struct GridScene : BenchRuntime {
    ScrollRect* Scroll = nullptr;
    engine::GameObject* Content = nullptr;

    explicit GridScene(int cards) : BenchRuntime("bs-bench-grid") {
        auto& canvas = CreateCanvas(Runtime->GetScene().Root(), "Canvas", 0.2f);
        Scroll = &UiFactory::CreateScrollView(canvas, "List", true, 24);
        Scroll->Owner().GetComponent<RectTransform>()->Stretch();
        Content = &Scroll->Content()->Owner();
        auto* group = Content->GetComponent<VerticalLayoutGroup>();
        group->ControlChildWidth = true;
        // Three cells of 320 take 960 units of width before any spacing. 1000 cards make 334 rows,
        // the last holding a single card.
        group->Columns = 3;
        group->CellWidth = 320;
        for (int i = 0; i < cards; ++i) {
            auto& card = CreateUiObject(*Content, "Card");
            card.GetComponent<RectTransform>()->SetSizeDelta({320, 440});
            auto& le = card.AddComponent<LayoutElement>();
            le.PreferredWidth = 320;
            le.PreferredHeight = 440;
            card.AddComponent<Image>().SetColor(UiPalette::PANEL);
            auto& name = UiFactory::CreateLabel(card, "Name", "Skin " + std::to_string(i + 1), 34);
            // The insets leave a strip for the name: 320 - 10 - 10 = 300 wide and 440 - 10 - 380 =
            // 50 high.
            name.Rect().Stretch({10, 10}, {-10, -380});
        }
        // Marked dirty once all the cards exist. The two frames that follow get the first layout
        // done before a benchmark starts its clock.
        group->SetDirty();
        Host->RunFrames(2);
    }
};

void GridScrollFrames(benchmark::State& state) {
    GridScene scene(static_cast<int>(state.range(0)));
    UiSystem& ui = UiSystem::Of(scene.Runtime->GetScene());
    Renderer& renderer = ui.OffscreenRenderer();
    float n = 1;
    for (auto _ : state) {
        // A pass from 1 down to 0 takes about 2000 frames and then restarts. The step is a
        // fraction of the scroll range, so a list ten times as long moves roughly ten times as far
        // per frame.
        n -= 0.0005f;
        if (n < 0) n = 1;
        scene.Scroll->SetVerticalNormalizedPosition(n);
        scene.Host->RunFrame();
        renderer.Render(ui);
    }
    state.counters["cards"] = static_cast<double>(state.range(0));
}
BENCHMARK(GridScrollFrames)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void GridRelayoutFrames(benchmark::State& state) {
    GridScene scene(static_cast<int>(state.range(0)));
    UiSystem& ui = UiSystem::Of(scene.Runtime->GetScene());
    Renderer& renderer = ui.OffscreenRenderer();
    // Cards are neither added nor removed during the loop, so the pointer to the first card's
    // element stays good throughout.
    auto* first = scene.Content->GetChild(0).GetComponent<LayoutElement>();
    bool tall = false;
    for (auto _ : state) {
        tall = !tall;
        // The constructor left the height at 440, so the first iteration sets 480 and the next
        // 440. The value differs from the previous frame's each time, which makes every iteration
        // a real change. SetDirty then asks for the layout pass that the frame runs.
        first->PreferredHeight = tall ? 480 : 440;
        first->SetDirty();
        scene.Host->RunFrame();
        renderer.Render(ui);
    }
    state.counters["cards"] = static_cast<double>(state.range(0));
}
BENCHMARK(GridRelayoutFrames)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
