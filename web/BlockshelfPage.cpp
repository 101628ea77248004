// The app in a web page. The data folder is loaded from the browser first; then the app
// runs in the page's canvas on the wall clock, one frame per animation frame, or, with
// ?automation=1, headless on the virtual clock, driven by window.blockshelfAutomation.
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/scene/EarlierCacheEntries.h"
#include "app/scene/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/host/AutomationDriver.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/SceneRegistry.h"
#include "engine/host/window/DesktopKeys.h"
#include "engine/host/window/UiAutomation.h"
#include "engine/host/window/WindowHost.h"
#include "engine/io/Files.h"
#include "engine/io/browser/PersistedFolder.h"
#include "engine/platform/PlatformAutomation.h"
#include "engine/platform/browser/BrowserClipboard.h"
#include "engine/render3d/Render3dAutomation.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/browser/FontFetch.h"
#include "web/PageAutomation.h"

namespace {

const char* DATA = "/data";
const char* CONFIG = "/config.json";

EM_JS(int, PageWantsAutomation, (), { return new URLSearchParams(location.search).get('automation') === '1' ? 1 : 0; });
EM_JS(int, PageWidth, (), { return Math.max(1, Math.round(window.innerWidth)); });
EM_JS(int, PageHeight, (), { return Math.max(1, Math.round(window.innerHeight)); });
EM_JS(void, PageStarted, (int automation), {
    if (Module.blockshelfStarted) Module.blockshelfStarted(automation);
});

struct Page {
    std::unique_ptr<engine::Runtime> Runtime;
    std::unique_ptr<engine::HeadlessHost> Host;
    std::unique_ptr<engine::AutomationDriver> Driver;
    std::unique_ptr<engine::WindowHost> Window;
    std::unique_ptr<engine::BrowserClipboard> Clipboard;
    engine::Connection Keys;
    engine::SceneRegistry Scenes;
};

Page* g_page = nullptr;

void Frame(void*) {
    static bool first = true;
    const bool open = g_page->Window->RunFrames(1);
    if (first) {
        // The loading screen is on the canvas from here: the start-up figure of the page.
        EM_ASM({ window.blockshelfTimes.firstFrame = performance.now(); });
        first = false;
    }
    if (!open) {
        emscripten_cancel_main_loop();
        g_page->Runtime->Shutdown();
        engine::PersistedFolder::SaveNow();
    }
}

void Start() {
    auto* page = new Page;
    g_page = page;
    const bool automation = PageWantsAutomation() != 0;
    app::RegisterScenes(page->Scenes);
    const engine::SceneRegistry::Builder* build = page->Scenes.Find("app");

    engine::RuntimeOptions options;
    options.DataFolder = std::string(DATA) + "/blockshelf";
    options.CacheFolder = std::string(DATA) + "/cache";
    options.Config = engine::Files::Exists(CONFIG) ? engine::Configuration::Load(CONFIG, /*mustExist=*/true)
                                                   : engine::Configuration{};
    options.EarlierCacheEntries = app::scene::EarlierCacheEntries(options.Config);
    options.Headless = automation;
    page->Runtime = std::make_unique<engine::Runtime>(std::move(options));
    engine::Runtime& runtime = *page->Runtime;
    engine::ui::InstallFontFetch(runtime.Queue());
    page->Host = std::make_unique<engine::HeadlessHost>(runtime);
    page->Driver = std::make_unique<engine::AutomationDriver>(runtime, *page->Host);
    engine::RegisterUiAutomation(*page->Driver);
    engine::RegisterPlatformAutomation(*page->Driver);
    engine::render3d::RegisterRender3dAutomation(*page->Driver);
    // In the window too, so the page's reading commands find the app's probes.
    engine::SceneContext context{runtime, page->Driver.get()};
    auto& ui = engine::ui::UiSystem::Of(runtime.GetScene());
    page->Keys = engine::InstallDesktopKeys(ui);
    page->Clipboard = std::make_unique<engine::BrowserClipboard>();

    if (automation) {
        ui.SetScreenSize(engine::ui::UiSystem::DEFAULT_WIDTH, engine::ui::UiSystem::DEFAULT_HEIGHT);
        ui.SetClipboard(page->Clipboard.get());
        (*build)(context);
        web::InstallPageAutomation(*page->Driver, *page->Host, runtime);
        PageStarted(1);
        return;
    }
    page->Window = std::make_unique<engine::WindowHost>(runtime, PageWidth(), PageHeight());
    page->Window->TakeFingers(true);  // two fingers turn the skin model
    ui.SetClipboard(page->Clipboard.get());
    (*build)(context);
    web::InstallPageReadings(*page->Driver, runtime);
    PageStarted(0);
    emscripten_set_main_loop_arg(Frame, nullptr, 0, false);
}

}  // namespace

int main() {
    // The fonts and ICU's data come with the page (see web/CMakeLists.txt).
    setenv("BLOCKSHELF_FONT_DIR", "/fonts", 1);
    setenv("ICU_DATA", "/icu", 1);
    engine::PersistedFolder::Mount(DATA, [](const std::string&) {
        try {
            Start();
        } catch (const std::exception& e) {
            engine::Log::Error("Fatal: {}", e.what());
            EM_ASM({ if (Module.blockshelfFailed) Module.blockshelfFailed(UTF8ToString($0)); }, e.what());
        }
    });
    return 0;
}
