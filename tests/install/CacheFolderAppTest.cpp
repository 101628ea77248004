// The app's folders as an installed app uses them: no --data-dir, the XDG homes of a
// fresh home folder. Fetched catalog files and the log land in the cache home, a relative
// XDG value is ignored, and an earlier version's data folder gives up its cached files
// while the user's own files stay as they were.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "EmulatorProcess.h"

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::EmulatorProcess;
using testing_support::TempFolder;

namespace {

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(CacheFolderApp, FetchedFilesAndTheLogGoToTheCacheHomeAndAnEarlierLayoutMovesThere) {
    TempFolder catalog, work;
    const std::string bin = BLOCKSHELF_BIN_DIR;
    ASSERT_EQ(Shell(bin + "/catalog-gen --out '" + catalog.Path() + "/app' > /dev/null"), 0);
    catalog.Write("credentials.json", json{{"app_key", "k"}, {"app_secret", "s"}, {"refresh_token", "r"}}.dump());
    EmulatorProcess emulator({"--root", catalog.Path() + "/app", "--credentials", catalog.Path() + "/credentials.json"});

    const fs::path home = fs::path(work.Path()) / "home";
    const fs::path data = home / ".local/share/blockshelf", cache = home / ".cache/blockshelf";
    json config = {{"storage", {{"api_url", emulator.BaseUrl()}, {"content_url", emulator.BaseUrl()},
                                {"app_key", "k"}, {"app_secret", "s"}, {"refresh_token", "r"}}}};
    const json manifest = json::parse(Read(catalog.Path() + "/app/catalog.json"));
    for (auto& [k, v] : manifest.items())
        if (k.rfind("catalog.", 0) == 0) config[k] = v;
    Write(home / ".config/blockshelf/config.json", config.dump());

    // An earlier version's data folder: a cached icon that the catalog no longer has, a
    // stale content file, its log, and the user's own files.
    const std::map<std::string, std::string> own = {
        {"ContentYourSkins.json", "[]"},
        {"yourskins/mine.png", "the user's skin"},
        {"AddonMaker/entities/cow.json", "{\"edited\":true}"},
    };
    for (const auto& [name, text] : own) Write(data / name, text);
    Write(data / "settings.json", R"({"version":1,"int":{"MobModelIsInFavoritescow":1},"float":{},"string":{}})");
    Write(data / "mods/images/gone-from-the-catalog.png", "an old icon");
    Write(data / "content.json", "{}");
    Write(data / "blockshelf.log", "written by the earlier version\n");

    // A relative XDG value is not a place: the defaults under the home folder are used.
    const std::string env = "env HOME='" + home.string() +
                            "' XDG_DATA_HOME=relative/data XDG_CONFIG_HOME=relative/config XDG_CACHE_HOME=relative/cache "
                            "SDL_VIDEODRIVER=dummy ";
    ASSERT_EQ(Shell("cd '" + work.Path() + "' && " + env + bin +
                    "/blockshelf --headless --frames 200 --idle-timeout 30 2> '" + work.Path() + "/app.err'"),
              0)
        << Read(work.Path() + "/app.err");

    EXPECT_FALSE(fs::exists(fs::path(work.Path()) / "relative"));
    EXPECT_EQ(Read(cache / "mods/images/gone-from-the-catalog.png"), "an old icon");
    EXPECT_GT(fs::file_size(cache / "content.json"), 2u) << "fetched again over the stale copy";
    EXPECT_TRUE(fs::exists(cache / "servers.json"));
    EXPECT_FALSE(fs::exists(data / "mods"));
    EXPECT_FALSE(fs::exists(data / "content.json"));
    EXPECT_FALSE(fs::exists(data / "blockshelf.log"));
    for (const auto& [name, text] : own) EXPECT_EQ(Read(data / name), text) << name;
    EXPECT_EQ(json::parse(Read(data / "settings.json"))["int"]["MobModelIsInFavoritescow"], 1);

    const std::string log = Read(cache / "blockshelf.log");
    EXPECT_LT(log.find("written by the earlier version"), log.find("Moved "));
    const std::string err = Read(work.Path() + "/app.err");
    for (const char* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        EXPECT_NE(err.find(std::string(variable) + " is not an absolute path"), std::string::npos) << variable;
}
