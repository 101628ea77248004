// blockshelf: the app, in a window or headless (tests, automation, screenshots).
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "app/scene/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/host/AutomationDriver.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/SceneRegistry.h"

int main(int argc, char** argv) {
    CLI::App cli{"Blockshelf"};
    bool headless = false, automation = false;
    std::string dataDir, configFile, sceneName = "demo";
    int64_t frames = 0;
    cli.add_flag("--headless", headless, "Run without a window");
    cli.add_flag("--automation", automation, "Read JSON commands on standard input (implies --headless)");
    cli.add_option("--data-dir", dataDir, "Folder for the app's data (default: under the XDG data home)");
    cli.add_option("--config", configFile, "Deployment settings file (JSON)");
    cli.add_option("--scene", sceneName, "Scene to open");
    cli.add_option("--frames", frames, "Headless: run this many frames, then quit");
    CLI11_PARSE(cli, argc, argv);
    if (automation) headless = true;

    engine::SceneRegistry scenes;
    app::RegisterScenes(scenes);
    const engine::SceneRegistry::Builder* build = scenes.Find(sceneName);
    if (!build) {
        std::cerr << "Unknown scene '" << sceneName << "'\n";
        return 2;
    }

    try {
        engine::RuntimeOptions options;
        options.DataFolder = dataDir;
        options.Config = engine::Configuration::Load(configFile.empty() ? engine::Configuration::DefaultFile() : std::filesystem::path(configFile));
        options.Headless = headless;
        engine::Runtime runtime(std::move(options));
        engine::HeadlessHost host(runtime);
        engine::AutomationDriver driver(runtime, host);
        engine::SceneContext context{runtime, automation ? &driver : nullptr};
        (*build)(context);

        if (automation) return driver.Run(std::cin, std::cout);
        host.RunFrames(frames > 0 ? frames : 60);
        runtime.Shutdown();
        return 0;
    } catch (const std::exception& e) {
        engine::Log::Error("Fatal: {}", e.what());
        return 1;
    }
}
