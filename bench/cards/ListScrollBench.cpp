// Scrolling the whole mods list (1,000 and 10,000 items) while the cards are built a frame at a time
// and load their 128 x 128 ready-texture icons from disk: the main thread's frame times
// (longest and 99th percentile) and the peak of live texture bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "UiTestRuntime.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/ModAllData.h"
#include "app/core/LoadTextures.h"
#include "app/core/Local.h"
#include "app/core/ModContentData.h"
#include "app/core/SceneController.h"
#include "app/core/TextureCache.h"
#include "app/screens/PanelsAndBtns.h"
#include "engine/gfx/ReadyTextureFile.h"
#include "engine/gfx/TextureRegistry.h"
#include "engine/io/Files.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFactory.h"

namespace {

constexpr int ICON_FILES = 2000;  // items share them in turn; each file is 8 KB
constexpr float UNITS_PER_FRAME = 120;  // a brisk, steady fling: 7,200 units a second

void BM_ScrollTenThousandItemList(benchmark::State& state) {
    const int ITEMS = static_cast<int>(state.range(0));
    for (auto _ : state) {
        ui_test::UiRuntime rt(1080, 1920);
        app::TextureCache::ReleaseAll();
        app::LoadTextures::ResetForTests();
        app::Local::ResetForTests();
        engine::Files::CreateDirectory(app::Local::Path() + "icons");
        const std::vector<uint8_t> payload(128 * 128 / 2, 0x5a);
        for (int i = 0; i < ICON_FILES; ++i)
            engine::Files::WriteAllBytes(app::Local::Path() + "icons/" + std::to_string(i) + ".tex",
                                         engine::ReadyTextureFile::Build(payload, 128, 128));

        auto& canvas = rt.MakeCanvas();
        auto& list = engine::ui::UiFactory::CreateScrollView(canvas, "List", true, 20);
        ui_test::UiRuntime::Rect(list.Owner()).Stretch();
        auto& controller = rt.Root().CreateChild("SceneController").AddComponent<app::SceneController>();
        controller.scrollViewModsMaps = engine::Ref<engine::ui::ScrollRect>(&list);
        controller.parentCloneMod = engine::Ref<engine::GameObject>(&list.Content()->Owner());
        controller.modMapCardTemplate = [](engine::GameObject& parent, app::ModContentData&) -> engine::GameObject& {
            return app::cards::BuildModCard(parent).Owner();
        };
        engine::GameObject& navObject = rt.Root().CreateChild("PanelsAndBtns", false);
        auto& nav = navObject.AddComponent<app::PanelsAndBtns>();
        navObject.SetActive(true);
        for (int i = 0; i < ITEMS; ++i) {
            app::ModContentData& item = controller.Items.Create();
            item.Name = "Mod " + std::to_string(i);
            item.Description = "A short description of the mod, two lines at most.";
            item.UrlPathIcon = "icons/" + std::to_string(i % ICON_FILES) + ".tex";
            controller.Items.ModsList.push_back(&item);
        }
        controller.InitListAll(controller.Items.ModsList, false, false);

        std::vector<double> frames;
        size_t peakBytes = 0;
        auto& content = ui_test::UiRuntime::Rect(list.Content()->Owner());
        float y = 0;
        // Scrolls while the list grows; the last card on screen ends the run.
        while (nav.CurrentListModData.size() < static_cast<size_t>(ITEMS) || controller.ListRoutineRunning()) {
            const float maxY = std::max(0.0f, content.Size().y - 1920);
            y = std::min(y + UNITS_PER_FRAME, maxY);
            content.SetAnchoredPosition({0, y});
            const auto start = std::chrono::steady_clock::now();
            rt.Host->RunFrame();
            frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            peakBytes = std::max(peakBytes, engine::TextureRegistry::LiveBytes());
            if (frames.size() > 400000) break;
        }
        std::sort(frames.begin(), frames.end());
        state.counters["frames"] = static_cast<double>(frames.size());
        state.counters["longest_ms"] = frames.back();
        state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
        state.counters["median_ms"] = frames[frames.size() / 2];
        state.counters["peak_texture_KB"] = static_cast<double>(peakBytes) / 1024;
        state.counters["cards"] = static_cast<double>(nav.CurrentListModData.size());
        app::TextureCache::ReleaseAll();
    }
}
BENCHMARK(BM_ScrollTenThousandItemList)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
