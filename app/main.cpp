// blockshelf: the app, in a window or headless (tests, automation, screenshots).
#include "app/icon/AppIcon.h"
#include "app/scene/EarlierCacheEntries.h"
#include "app/scene/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/host/AutomationDriver.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/SceneRegistry.h"
#include "engine/host/StopSignals.h"
#include "engine/host/window/DesktopKeys.h"
#include "engine/host/window/UiAutomation.h"
#include "engine/host/window/WindowGeometry.h"
#include "engine/host/window/WindowHost.h"
#include "engine/platform/PlatformAutomation.h"
#include "engine/render3d/Render3dAutomation.h"
#include "engine/ui/UiSystem.h"
#include "engine/version/BuildVersion.h"

#include <CLI/CLI.hpp>
#include <unistd.h>

#include <iostream>
#include <string>

namespace {
// One side of the square icon; drawing and SetIcon are given the same number, so the pixels and
// the stated size agree.
constexpr int WINDOW_ICON_SIZE = 64;
}

// Exit codes: 2 for an unknown scene or a configuration error, 3 for a busy data folder, 1 for any
// other exception or, after a plain headless run, a failed final save, and 0 when that run ends
// well. The window and automation runs return the code of their own loop instead.
int main(int argc, char** argv) {
    CLI::App cli{"Blockshelf"};
    cli.set_version_flag("--version", engine::BuildVersion::Line("blockshelf"));
    bool headless = false, automation = false;
    std::string dataDir, cacheDir, configFile, sceneName = "app";
    int64_t frames = 0;
    std::string screenshot;
    double idleTimeout = 0;
    int width = engine::ui::UiSystem::DEFAULT_WIDTH, height = engine::ui::UiSystem::DEFAULT_HEIGHT;
    cli.add_flag("--headless", headless, "Run without a window");
    cli.add_flag("--automation", automation, "Read JSON commands on standard input (implies --headless)");
    cli.add_option("--data-dir", dataDir, "Folder for the app's data (default: under the XDG data home)");
    cli.add_option("--cache-dir", cacheDir,
                   "Folder for fetched catalog files and the log (default: the data folder when --data-dir is given, "
                   "else under the XDG cache home)");
    cli.add_option("--config", configFile, "Deployment settings file (JSON)");
    cli.add_option("--scene", sceneName, "Scene to open");
    cli.add_option("--frames", frames, "Headless: run this many frames, then quit");
    cli.add_option("--screenshot", screenshot, "Headless: after the frames, write a PNG of the last one");
    cli.add_option("--idle-timeout", idleTimeout, "Headless: after the frames, run until no transfer is pending (at most this many seconds)");
    cli.add_option("--width", width, "Window or headless screen width in pixels")->check(CLI::Range(1, 16384));
    cli.add_option("--height", height, "Window or headless screen height in pixels")->check(CLI::Range(1, 16384));
    // The macro returns from main on a bad option, and also after --help or --version, so nothing
    // below has started by then.
    CLI11_PARSE(cli, argc, argv);
    // Settled before the runtime options are filled in, because both the runtime and the choice of
    // host below read this flag.
    if (automation || !screenshot.empty()) headless = true;

    engine::SceneRegistry scenes;
    app::RegisterScenes(scenes);
    // Looked up before the runtime exists, so a mistyped scene name ends the program without
    // opening the data folder.
    const engine::SceneRegistry::Builder* build = scenes.Find(sceneName);
    if (!build) {
        std::cerr << "Unknown scene '" << sceneName << "'\n";
        return 2;
    }

    // Before any thread starts: every thread then shares the handlers.
    engine::StopSignals::Install();
    // The objects built in this block are destroyed in reverse order, the driver and host before
    // the runtime they refer to. On an exception that happens before a handler below runs, so the
    // handlers can use nothing declared here.
    try {
        engine::RuntimeOptions options;
        options.DataFolder = dataDir;
        options.CacheFolder = cacheDir;
        // A file named on the command line must be there; the default one may be absent.
        options.Config = configFile.empty() ? engine::Configuration::Load(engine::Configuration::DefaultFile())
                                            : engine::Configuration::Load(configFile, /*mustExist=*/true);
        // Has to be worked out from the configuration while the options still own it; they are
        // moved into the runtime two lines further on.
        options.EarlierCacheEntries = app::scene::EarlierCacheEntries(options.Config);
        options.Headless = headless;
        engine::Runtime runtime(std::move(options));
        engine::HeadlessHost host(runtime);
        engine::AutomationDriver driver(runtime, host);
        engine::RegisterUiAutomation(driver);
        engine::RegisterPlatformAutomation(driver);
        engine::render3d::RegisterRender3dAutomation(driver);
        // The scene builder gets a driver only under --automation; in other runs the pointer is
        // null, although the driver object exists.
        engine::SceneContext context{runtime, automation ? &driver : nullptr};
        // Set before a scene is built, so that its layout starts from the requested size.
        engine::ui::UiSystem::Of(runtime.GetScene()).SetScreenSize(width, height);
        const engine::Connection desktopKeys = engine::InstallDesktopKeys(engine::ui::UiSystem::Of(runtime.GetScene()));

        if (!headless) {
            // The size and place of the last run, unless the command line names a size.
            engine::WindowGeometry geometry;
            geometry.Width = width;
            geometry.Height = height;
            // Naming one of the two sizes is enough to set the saved geometry aside: --width 800
            // alone gives 800 by the default height.
            if (cli.count("--width") == 0 && cli.count("--height") == 0)
                if (auto saved = engine::LoadWindowGeometry(runtime.Settings())) geometry = *saved;
            // The window first: the scene is built for its size.
            engine::WindowHost window(runtime, geometry);
            window.SetIcon(app::AppIcon::Draw(WINDOW_ICON_SIZE), WINDOW_ICON_SIZE);
            (*build)(context);
            const int code = window.Run();
            if (engine::StopSignals::Requested()) engine::Log::Info("Quit on a stop signal");
            return code;
        }
        (*build)(context);
        // In this mode the commands decide what runs; --frames, --idle-timeout and --screenshot
        // are not consulted.
        if (automation) {
            const int code = driver.Run(STDIN_FILENO, std::cout);
            if (engine::StopSignals::Requested()) engine::Log::Info("Quit on a stop signal");
            engine::Log::Flush();
            return code;
        }
        // Zero, the default, and negative counts both mean 60 frames.
        host.RunFrames(frames > 0 ? frames : 60);
        // Waiting comes after the first frames, which give the scene the chance to start its
        // transfers.
        if (idleTimeout > 0) {
            host.RunUntilIdle(idleTimeout);
            host.RunFrames(2);  // let what landed show
        }
        // A stopped run may have been cut short, so it leaves no picture. The shot is taken before
        // Shutdown, while the scene is still up.
        if (!screenshot.empty() && !engine::StopSignals::Requested())
            engine::ui::UiSystem::Of(runtime.GetScene()).Screenshot(screenshot);
        // Called explicitly rather than left to the destructor, so that the error of the final
        // save can still be read for the exit code.
        runtime.Shutdown();
        if (engine::StopSignals::Requested()) engine::Log::Info("Quit on a stop signal");
        engine::Log::Flush();
        return runtime.FinalSaveError().empty() ? 0 : 1;
    } catch (const engine::ConfigurationError& e) {
        // Handlers are tried in order, so the two specific ones must stay ahead of std::exception
        // to keep their own exit codes.
        std::cerr << "blockshelf: " << e.what() << '\n';
        return 2;
    } catch (const engine::DataFolderBusy& e) {
        std::cerr << "blockshelf: " << e.what() << '\n';
        return 3;
    } catch (const std::exception& e) {
        engine::Log::Error("Fatal: {}", e.what());
        engine::Log::Flush();
        return 1;
    }
}
