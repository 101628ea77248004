// Search over the 10,000-item sample catalog: the name filter with its suggestions, and
// a keystroke on the real list screen up to the filtered list's first card.
#include "CatalogGenerator.h"
#include "TestRuntime.h"
#include "app/browse/PanelsAndBtns.h"
#include "app/browse/SceneController.h"
#include "app/browse/SearchMatch.h"
#include "app/catalog/Catalog.h"
#include "app/catalog/ContentParser.h"
#include "app/scene/Screens.h"
#include "app/scene/ScreensWiring.h"
#include "app/scene/SearchScene.h"
#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

/// Every item of the sample catalog in one list, as one group's list.
void LoadCatalog(app::Catalog& catalog, app::ItemList& all) {
    // The process id keeps two benchmark processes running at once from writing the same file.
    const auto path = std::filesystem::temp_directory_path() / ("bs-bench-search-" + std::to_string(getpid()) + ".json");
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before the parser opens it below.
    std::ofstream(path, std::ios::binary) << catalog_gen::CatalogGenerator::LargeContent(1, 10000);
    engine::SettingsStore settings;
    app::ContentParser parser(catalog, settings, {});
    // Without a parsed catalog the benchmarks would time searches over an empty list, so the
    // process stops instead.
    if (parser.ParseContent(path) != app::ParseOutcome::Parsed) std::abort();
    std::filesystem::remove(path);
    all = catalog.AllObjList;
}

// Each query adds one letter to the one before, as a user types a word. The loops index it with
// i++ % 4, so iteration 0 uses "st", iteration 3 "stone" and iteration 4 "st" again; a fifth entry
// would need that 4 changed.
const char* QUERIES[] = {"st", "sto", "ston", "stone"};

void BM_FilterAndSuggestions10k(benchmark::State& state) {
    app::Catalog catalog;
    app::ItemList all;
    LoadCatalog(catalog, all);
    size_t i = 0, matches = 0;
    for (auto _ : state) {
        const char* q = QUERIES[i++ % 4];
        // The list's pass and the suggestions' pass, as one keystroke makes them.
        app::ItemList list = app::SearchMatch::Filter(all, q);
        app::ItemList suggestions = app::SearchMatch::Filter(all, q, 5);
        matches += list.size();
        benchmark::DoNotOptimize(suggestions.data());
    }
    state.counters["items"] = double(all.size());
    // The average size of the full filtered list, without the suggestions. When the iteration
    // count is not a multiple of four the shorter queries weigh slightly more: 5 iterations count
    // "st" twice and the others once.
    state.counters["matches_per_query"] = double(matches) / double(state.iterations());
}
BENCHMARK(BM_FilterAndSuggestions10k)->Unit(benchmark::kMillisecond);

void BM_KeystrokeToFirstCard10k(benchmark::State& state) {
    testing_support::TestRuntime rt;
    engine::ui::UiSystem::Of(rt.Scene()).SetScreenSize(1080, 1920);
    engine::GameObject& canvas = engine::ui::CreateCanvas(rt.Root(), "Canvas");
    engine::GameObject& listPanel = engine::ui::CreateStretched(canvas, "ListPanel");
    app::scene::ListScreen screen = app::scene::BuildListContent(listPanel);
    auto& controller = rt.Root().CreateChild("SceneController").AddComponent<app::SceneController>();
    app::scene::WireLists(controller, screen);
    app::ItemList all;
    // The items are parsed into the controller's own catalog, and the whole list is then set as
    // its mods list, so the screen filters all of them rather than one group.
    LoadCatalog(controller.Items, all);
    controller.Items.ModsList = all;
    // The holder starts inactive and is activated only after the references below are filled in,
    // so the component does not come alive with unset buttons and panels.
    engine::GameObject& holder = rt.Root().CreateChild("PanelsAndBtns", false);
    auto& nav = holder.AddComponent<app::PanelsAndBtns>();
    // The list panel is the only entry, at index 0, which is the id passed to SetActivePanelById
    // below.
    nav.screenFrame.panelsById = {engine::Ref<engine::GameObject>(&listPanel)};
    nav.controllers.sceneController = engine::Ref<app::SceneController>(&controller);
    nav.searchBar.btnOpenSearch = engine::Ref<engine::ui::Button>(screen.BtnOpenSearch);
    nav.searchBar.btnCancelSearch = engine::Ref<engine::ui::Button>(screen.BtnCancelSearch);
    nav.searchBar.inputFieldSearch = engine::Ref<engine::ui::InputField>(screen.InputFieldSearch);
    nav.listScreen.scrollRectSubGroups = engine::Ref<engine::ui::ScrollRect>(screen.SubGroupBar);
    nav.searchBar.bgForInputFieldSearch = engine::Ref<engine::ui::Button>(screen.BtnSearchBackground);
    nav.searchBar.searchCrossButton = engine::Ref<engine::ui::Button>(screen.BtnCrossSearch);
    holder.SetActive(true);
    nav.SetActivePanelById(0);
    // Search is opened through its button, as a tap would do it, and two frames run before timing
    // so that the cost of opening stays out of the first keystroke.
    screen.BtnOpenSearch->Invoke();
    rt.Frames(2);

    size_t i = 0;
    for (auto _ : state) {
        screen.InputFieldSearch->TypeText(QUERIES[i++ % 4]);
        rt.Frames(1);  // the list builder makes its first card in the next frame
        // Checks that the keystroke really left a filtered list. An empty one would mean that the
        // wiring above or the queries no longer match the sample catalog, and the timing would be
        // meaningless.
        if (nav.CurrentListModData.empty()) std::abort();
    }
}
BENCHMARK(BM_KeystrokeToFirstCard10k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
