// Scrolling the whole mods list (1,000, 10,000 and 100,000 items) while the cards are built a
// frame at a time and load their 128 x 128 ready-texture icons from disk, unpaced: the main
// thread's frame times (median, 99th percentile, longest), the peak of live texture bytes and
// the heap the built cards hold.
//   bench_lists [--sizes 1000,10000] [--json FILE] [benchmark flags]
#include "UiTestRuntime.h"
#include "app/browse/PanelsAndBtns.h"
#include "app/browse/SceneController.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/ModAllData.h"
#include "app/catalog/Local.h"
#include "app/catalog/ModContentData.h"
#include "app/textures/LoadTextures.h"
#include "app/textures/TextureCache.h"
#include "engine/gfx/ReadyTextureFile.h"
#include "engine/gfx/TextureRegistry.h"
#include "engine/io/Files.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFactory.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int ICON_FILES = 2000;  // items share them in turn; each file is 8 KB
constexpr float UNITS_PER_FRAME = 120;  // a brisk, steady fling: 7,200 units a second

// Each run of BM_ScrollList appends one object here, and main writes the array out after the
// benchmarks have finished.
nlohmann::json g_results = nlohmann::json::array();

// Bytes in blocks malloc has handed out from its arenas. Blocks big enough for malloc to map
// separately are counted in another field and do not show here.
size_t HeapInUse() { return mallinfo2().uordblks; }

// CPU time of the calling thread alone, in milliseconds. Only differences between two calls on the
// same thread mean anything, and work done on other threads is left out.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The benchmark's own time covers the setup as well as the scrolling; the frame counters come from
// the frames vectors, which time RunFrame alone.
void BM_ScrollList(benchmark::State& state, int ITEMS) {
    for (auto _ : state) {
        ui_test::UiRuntime rt(1080, 1920);
        // The sizes run one after another in one process, so static state from the previous size
        // is cleared before Local::Path() is first used below.
        app::TextureCache::ReleaseAll();
        app::LoadTextures::ResetForTests();
        app::Local::ResetForTests();
        engine::Files::CreateDirectory(app::Local::Path() + "icons");
        // Half a byte per pixel: 128 * 128 / 2 = 8,192 bytes.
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
            // The joined string is a temporary that dies with this statement, so its text goes
            // through KeepText; the literal description lives as long as the program and needs no
            // such step.
            item.Name = controller.Items.KeepText("Mod " + std::to_string(i));
            item.Description = "A short description of the mod, two lines at most.";
            // With 2,000 files, item 2003 shares icons/3.tex with item 3; a run of 1,000 items
            // uses only the first 1,000 files.
            item.UrlPathIcon = controller.Items.KeepText("icons/" + std::to_string(i % ICON_FILES) + ".tex");
            controller.Items.ModsList.push_back(&item);
        }
        // Taken after the items and their texts exist, so that card_bytes does not include them.
        const size_t heapBefore = HeapInUse();
        size_t heapPeak = heapBefore;
        controller.InitListAll(controller.Items.ModsList, false, false);

        std::vector<double> frames, cpuFrames;
        size_t peakBytes = 0;
        auto& content = ui_test::UiRuntime::Rect(list.Content()->Owner());
        float y = 0;
        // Scrolls while the list grows; the last card on screen ends the run.
        while (nav.CurrentListModData.size() < static_cast<size_t>(ITEMS) || controller.ListRoutineRunning()) {
            // 1920 is the canvas height, so maxY is the offset that puts the content's end at the
            // bottom of the screen: 5,000 units of content give 3,080. Content shorter than the
            // screen gives 0. It is worked out anew each frame because the content grows as cards
            // are added.
            const float maxY = std::max(0.0f, content.Size().y - 1920);
            y = std::min(y + UNITS_PER_FRAME, maxY);
            content.SetAnchoredPosition({0, y});
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = ThreadCpuMs();
            rt.Host->RunFrame();
            frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            cpuFrames.push_back(ThreadCpuMs() - cpuStart);
            peakBytes = std::max(peakBytes, engine::TextureRegistry::LiveBytes());
            // The heap is sampled on every 64th frame, after both clocks have been read, so the
            // cost of the query stays out of the frame times.
            if ((frames.size() & 63) == 0) heapPeak = std::max(heapPeak, HeapInUse());
            // A stop for a list that never completes: 1,000 items allow 404,000 frames.
            if (frames.size() > static_cast<size_t>(ITEMS) * 4 + 400000) break;
        }
        // Catches growth since the last 64th frame. The peak starts at heapBefore and only rises,
        // so the unsigned subtraction below cannot wrap.
        heapPeak = std::max(heapPeak, HeapInUse());
        // At least 1, so that a run that built no card does not divide by zero.
        const size_t cards = std::max<size_t>(1, nav.CurrentListModData.size());
        // Heap held for the built cards (scene objects, components, texts, vertices), per card.
        const double cardBytes = static_cast<double>(heapPeak - heapBefore) / static_cast<double>(cards);
        // Sorting gives up the frame order: the same index in frames and cpuFrames no longer means
        // the same frame.
        std::sort(frames.begin(), frames.end());
        state.counters["frames"] = static_cast<double>(frames.size());
        state.counters["longest_ms"] = frames.back();
        // On a loaded machine a frame's wall time includes the time the thread waited for
        // the core; its own CPU time tells a long frame from a preempted one.
        std::sort(cpuFrames.begin(), cpuFrames.end());
        state.counters["longest_cpu_ms"] = cpuFrames.back();
        // With 1,000 frames this is index 990, leaving nine longer ones; below 100 frames it is
        // simply the longest.
        state.counters["p99_cpu_ms"] = cpuFrames[cpuFrames.size() * 99 / 100];
        state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
        state.counters["median_ms"] = frames[frames.size() / 2];
        state.counters["peak_texture_KB"] = static_cast<double>(peakBytes) / 1024;
        state.counters["cards"] = static_cast<double>(nav.CurrentListModData.size());
        state.counters["card_bytes"] = cardBytes;
        g_results.push_back({{"items", ITEMS},
                             {"frames", frames.size()},
                             {"median_ms", frames[frames.size() / 2]},
                             {"p99_ms", frames[frames.size() * 99 / 100]},
                             {"longest_ms", frames.back()},
                             {"card_bytes", cardBytes}});
        // Done while rt is still alive, since it is destroyed at the end of this loop body.
        app::TextureCache::ReleaseAll();
    }
}
/// Takes out --sizes and --json; the rest goes to the benchmark library.
bool ParseOwnFlags(int& argc, char** argv, std::vector<int>& sizes, std::string& json) {
    // argv[0], the program name, stays in place. Kept arguments are moved down within argv itself,
    // which works because kept never passes i.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--sizes" || arg == "--json") && i + 1 >= argc) {
            std::fprintf(stderr, "%s needs a value\n", arg.c_str());
            return false;
        }
        if (arg == "--json") {
            json = argv[++i];
        } else if (arg == "--sizes") {
            // A given list replaces the defaults, and a second --sizes replaces the first.
            sizes.clear();
            const std::string list = argv[++i];
            // The bound includes list.size() so that an empty list or a trailing comma yields an
            // empty piece, which is refused below. "1000,10000" gives pieces at 0 and 5, then at
            // becomes 11 and the loop ends.
            for (size_t at = 0; at <= list.size();) {
                const size_t comma = std::min(list.find(',', at), list.size());
                const std::string one = list.substr(at, comma - at);
                char* stop = nullptr;
                const long n = std::strtol(one.c_str(), &stop, 10);
                // A leftover character refuses "10k". A number too large for long comes back as
                // the largest long and fails the upper limit, which also keeps the cast to int
                // exact.
                if (one.empty() || *stop || n <= 0 || n > 10000000) {
                    std::fprintf(stderr, "--sizes: '%s' is not a count of items\n", one.c_str());
                    return false;
                }
                sizes.push_back(static_cast<int>(n));
                at = comma + 1;
            }
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes{1000, 10000, 100000};
    std::string json;
    // Must come before the library sees the arguments, as ReportUnrecognizedArguments would reject
    // these two flags.
    if (!ParseOwnFlags(argc, argv, sizes, json)) return 2;
    // Registered at run time because the sizes come from the command line; each lambda holds its
    // own copy of items.
    for (int items : sizes)
        benchmark::RegisterBenchmark(("BM_ScrollList/" + std::to_string(items)).c_str(),
                                     [items](benchmark::State& state) { BM_ScrollList(state, items); })
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // If a benchmark filter leaves no run, the file still gets an empty "sizes" array.
    if (!json.empty()) {
        std::ofstream out(json);
        out << nlohmann::json{{"sizes", g_results}}.dump(2) << "\n";
        // A file that failed to open also ends up here, as writes to a failed stream do nothing
        // and leave it failed.
        if (!out) {
            std::fprintf(stderr, "could not write %s\n", json.c_str());
            return 1;
        }
    }
    return 0;
}
