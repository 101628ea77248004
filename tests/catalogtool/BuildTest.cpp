// build: the sample source gives the sample the app and its tests know, byte for byte; an
// unchanged source rewrites nothing; mistakes in the source are errors naming the file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CatalogGenerator.h"
#include "Encoders.h"
#include "tests/catalogtool/ToolSupport.h"

using namespace catalogtool_test;
namespace fs = std::filesystem;

namespace {

/// Modification time and inode of every file: a rewrite (temporary + rename) changes both.
std::map<std::string, std::pair<fs::file_time_type, ino_t>> Stamps(const fs::path& root) {
    std::map<std::string, std::pair<fs::file_time_type, ino_t>> stamps;
    for (auto& entry : fs::recursive_directory_iterator(root)) {
        // Folders are left out: their times change whenever an entry in them is added or replaced.
        if (!entry.is_regular_file()) continue;
        // The standard library offers no inode number, so it is taken from stat. It tells a
        // replaced file from the old one even if both carry the same time.
        struct stat info {};
        ::stat(entry.path().c_str(), &info);
        // Keys are relative to the root and use forward slashes, so they can be compared with the
        // literal paths in the tests.
        stamps[fs::relative(entry.path(), root).generic_string()] = {entry.last_write_time(), info.st_ino};
    }
    return stamps;
}

}  // namespace

TEST(CatalogToolBuild, TheSampleSourceBuildsIntoTheGeneratedSampleByteForByte) {
    // Other tests use the same built sample, so nothing may be changed in it; a test that edits
    // the source works on a copy.
    const BuiltSample& sample = SharedSample();
    ScratchFolder generated("generated");
    catalog_gen::CatalogGenerator::Generate({generated.Path(), 1, 0, true});
    auto built = ReadTree(sample.Out), expected = ReadTree(generated.Path());
    // The manifests name the same files; the generator's also records its seed.
    auto manifest = nlohmann::json::parse(built.at("catalog.json")), generatorManifest = nlohmann::json::parse(expected.at("catalog.json"));
    generatorManifest.erase("seed");
    // Compares the parsed values, so the layout of the two manifests may differ. They then leave
    // the byte comparison below.
    EXPECT_EQ(manifest, generatorManifest);
    built.erase("catalog.json");
    expected.erase("catalog.json");
    // With equal counts, finding every expected path among the built ones proves that there are no
    // extra files either.
    ASSERT_EQ(built.size(), expected.size());
    for (const auto& [path, bytes] : expected) {
        ASSERT_TRUE(built.count(path)) << path;
        // The comparison sits inside EXPECT_TRUE so that a failure prints the path and not the
        // contents of a binary file.
        EXPECT_TRUE(built.at(path) == bytes) << path << " differs";
    }
}

TEST(CatalogToolBuild, TheBuiltSampleChecksCleanButForTheWallpaperThatShowsTheCrop) {
    ToolRun run = RunTool({"check", SharedSample().Out.string(), "--json"});
    // A finding that is no error leaves the status at 0; the wallpaper's lost edge is reported and
    // errors stays 0.
    EXPECT_EQ(run.Status, 0) << run.Out << run.Err;
    auto report = nlohmann::json::parse(run.Out);
    // Stops the test here if the list is empty, because the next checks read its first entry.
    ASSERT_EQ(report["findings"].size(), 1u) << run.Out;
    EXPECT_EQ(report["findings"][0]["rule"], "image-crop");
    EXPECT_EQ(report["findings"][0]["file"], "wallpapers/wallpaper-5.png");
    EXPECT_EQ(report["errors"], 0);
}

TEST(CatalogToolBuild, ASecondBuildRewritesNothingAndAChangeRewritesOnlyWhatItTouches) {
    ScratchFolder work("rebuild");
    // The test changes pictures and removes an item, so it needs a source folder of its own.
    fs::copy(SharedSample().Source, work / "source", fs::copy_options::recursive);
    fs::path source = work / "source", out = work / "out";
    ToolRun first = RunTool({"build", source.string(), "-o", out.string(), "--jobs", "3"});
    ASSERT_EQ(first.Status, 0) << first.Err;
    EXPECT_NE(first.Err.find("files: "), std::string::npos) << "plain progress lines when standard error is no terminal";
    auto before = Stamps(out);

    ToolRun second = RunTool({"build", source.string(), "-o", out.string()});
    ASSERT_EQ(second.Status, 0) << second.Err;
    EXPECT_NE(second.Out.find("written 0,"), std::string::npos) << second.Out;
    // The stamps cover the build's own record as well, so a second build must not rewrite even
    // that.
    EXPECT_EQ(Stamps(out), before);

    // Another picture for one icon, and one item gone.
    fs::path icon = source / "textures/Realistic/textures-realistic-0/realistic-0.png";
    // The icon exists already, and copy_file would fail without the overwrite option. Both items
    // now have the same picture, which is why their two .tex files must match below.
    fs::copy_file(source / "textures/Realistic/textures-realistic-1/realistic-1.png", icon, fs::copy_options::overwrite_existing);
    fs::remove_all(source / "seeds/Villages/seeds-villages-6");
    ToolRun third = RunTool({"build", source.string(), "-o", out.string()});
    ASSERT_EQ(third.Status, 0) << third.Err;
    EXPECT_NE(third.Out.find("written 2,"), std::string::npos) << third.Out;  // the texture and content.json
    // The output of the removed item is deleted from the folder and not left behind as a stale
    // file.
    EXPECT_NE(third.Out.find("removed 1"), std::string::npos) << third.Out;
    auto after = Stamps(out);
    EXPECT_FALSE(after.count("seeds/icons/villages-6.tex"));
    EXPECT_EQ(ReadFile(out / "textures/icons/realistic-0.tex"), ReadFile(out / "textures/icons/realistic-1.tex"));
    for (const auto& [path, stamp] : after) {
        // The build's own record changes with what it made, too.
        bool touched = path == "textures/icons/realistic-0.tex" || path == "content.json" || path == ".blockshelf-build.json";
        // Works in both directions: a touched file must have a new stamp and an untouched one its
        // old stamp. A path that was not there before makes at() throw, so an unexpected new file
        // fails the test too.
        EXPECT_EQ(stamp != before.at(path), touched) << path;
    }
}

TEST(CatalogToolBuild, SourceMistakesAreErrorsNamingTheFileAndTheRestIsBuilt) {
    ScratchFolder work("mistakes");
    fs::path source = work / "source", out = work / "out";
    // Four maps in one category: one that can be built, one whose JSON does not parse, one that
    // names a file that is not there, and one that reaches into a neighbour's folder.
    WriteFile(source / "maps/Parkour/good/item.json", R"({"name": "Good", "file": "good.mcworld", "pictures": []})");
    WriteFile(source / "maps/Parkour/good/good.mcworld", "zip");
    WriteFile(source / "maps/Parkour/broken/item.json", "{not json");
    WriteFile(source / "maps/Parkour/absent/item.json", R"({"name": "Absent", "file": "absent.mcworld"})");
    WriteFile(source / "maps/Parkour/climbs/item.json", R"({"name": "Climbs", "file": "../good/good.mcworld"})");
    // Four bytes per pixel. Both sides are 2 above a multiple of four (128 and 64), which brings
    // out the warning about the lost edge.
    catalog_gen::Picture odd{130, 66, std::vector<uint8_t>(130 * 66 * 4, 90)};
    auto png = catalog_gen::Encoders::Png(odd);
    WriteFile(source / "seeds/Odd/seed/item.json", R"({"name": "Odd", "seed": 1, "icon": "odd.png", "description": "", "colour": "red"})");
    WriteFile(source / "seeds/Odd/seed/odd.png", std::string(png.begin(), png.end()));
    ToolRun run = RunTool({"build", source.string(), "-o", out.string()});
    // The mistakes make the status 1, yet the good map is still copied and listed, as the checks
    // further down show.
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("broken/item.json: is not a JSON object"), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("absent/item.json: names 'absent.mcworld', which is not a file beside it"), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("is not a single plain file name"), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("warning: " + (source / "seeds/Odd/seed/odd.png").string() + ": the 130 x 66 picture loses its edge"),
              std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("unknown field 'colour' is left out"), std::string::npos) << run.Err;
    EXPECT_EQ(ReadFile(out / "maps/source/good.mcworld"), "zip");
    auto content = nlohmann::ordered_json::parse(ReadFile(out / "content.json"));
    EXPECT_TRUE(content["ftkp"]["Parkour"].contains("good"));
    EXPECT_FALSE(content["ftkp"]["Parkour"].contains("broken"));
    EXPECT_TRUE(content["9cuc-"].empty()) << "an absent group is written empty, never left out";

    // The output folder would lie within the source, so the build stops before it creates the
    // folder.
    ToolRun inside = RunTool({"build", source.string(), "-o", (source / "mods").string()});
    EXPECT_EQ(inside.Status, 1);
    EXPECT_NE(inside.Err.find("must not lie inside the source folder"), std::string::npos) << inside.Err;
    EXPECT_FALSE(fs::exists(source / "mods"));
}

TEST(CatalogToolBuild, TheCatalogFilesTakeTheNamesOfTheCatalogSettings) {
    ScratchFolder work("names");
    fs::path out = work / "out";
    // Here the settings are nested under "catalog"; the bad configuration further down uses the
    // flat key "catalog.servers". Both forms are understood.
    WriteFile(work / "config.json", R"({"catalog": {"modsMapsSkinsTextureSeeds": "lists/c.json", "servers": "lists/s.json"}})");
    ToolRun run = RunTool({"build", SharedSample().Source.string(), "-o", out.string(), "--config", (work / "config.json").string()},
                          {"BLOCKSHELF_CATALOG_NAMES=n.json"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    // Two names come from the configuration file, one from the environment variable, and the last
    // two are the defaults for settings nobody changed.
    for (const char* name : {"lists/c.json", "lists/s.json", "n.json", "wallpapers.json", "addonmaker.json"})
        EXPECT_TRUE(fs::is_regular_file(out / name)) << name;
    // A renamed catalog file replaces the default one, so content.json is not written beside it.
    EXPECT_FALSE(fs::exists(out / "content.json"));
    auto manifest = nlohmann::json::parse(ReadFile(out / "catalog.json"));
    // The manifest records the chosen names under the flat setting keys, for readers that cannot
    // assume the defaults.
    EXPECT_EQ(manifest["catalog.modsMapsSkinsTextureSeeds"], "lists/c.json");
    EXPECT_EQ(manifest["catalog.names"], "n.json");
    // check finds them through the manifest.
    EXPECT_EQ(RunTool({"check", out.string()}).Status, 0);

    // The name would lead out of the output folder. That is a mistake in the settings and gives
    // status 2, where mistakes in the source give 1.
    WriteFile(work / "bad.json", R"({"catalog.servers": "../s.json"})");
    ToolRun bad = RunTool({"build", SharedSample().Source.string(), "-o", (work / "bad").string(), "--config", (work / "bad.json").string()});
    EXPECT_EQ(bad.Status, 2);
    EXPECT_NE(bad.Err.find("catalog.servers"), std::string::npos) << bad.Err;
}
