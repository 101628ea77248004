// The sample catalog generator: same seed, same bytes; and what it writes is a catalog
// the app reads whole (every referenced file exists, in a folder the app creates).
#include "AppCoreSupport.h"
#include "CatalogGenerator.h"
#include "app/catalog/AddonMakerContent.h"
#include "app/catalog/Catalog.h"
#include "app/catalog/ContentParser.h"
#include "app/catalog/LocalFolders.h"
#include "app/catalog/ServersParser.h"
#include "app/catalog/WallpapersParser.h"
#include "engine/gfx/PngCodec.h"
#include "engine/gfx/ReadyTextureFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

using namespace appcore_test;
namespace fs = std::filesystem;

namespace {

// Keys are paths relative to the root, so trees generated in two different temp folders can be
// compared with a single map comparison. Binary mode keeps the bytes free of newline translation.
std::map<std::string, std::string> ReadTree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        files[fs::relative(entry.path(), root).string()] = bytes.str();
    }
    return files;
}

// The catalog is generated once for the whole suite and shared through the static folder, so tests
// may only read it. A test that needs another run generates into its own temp folder and removes
// it itself.
struct AppCoreGeneratedCatalog : ::testing::Test {
    static inline fs::path Out;
    static void SetUpTestSuite() {
        Out = MakeTempDir("catgen");
        catalog_gen::CatalogGenerator::Generate({Out, 7, 0, true});
    }
    static void TearDownTestSuite() { fs::remove_all(Out); }
};

TEST_F(AppCoreGeneratedCatalog, TheSameSeedWritesTheSameBytesAndAnotherSeedDiffers) {
    fs::path again = MakeTempDir("catgen2"), other = MakeTempDir("catgen3");
    catalog_gen::CatalogGenerator::Generate({again, 7, 0, true});
    catalog_gen::CatalogGenerator::Generate({other, 8, 0, true});
    auto first = ReadTree(Out), second = ReadTree(again), third = ReadTree(other);
    // The floor on the file count keeps the equality below from passing on two empty or nearly
    // empty trees.
    EXPECT_GT(first.size(), 200u);
    EXPECT_TRUE(first == second);
    // Only the content file is required to differ between seeds 7 and 8. The at() calls throw if
    // either tree lacks it, which also fails the test.
    EXPECT_NE(first.at("content.json"), third.at("content.json"));
    fs::remove_all(again);
    fs::remove_all(other);
}

TEST_F(AppCoreGeneratedCatalog, ContentParsesIntoTheExpectedListsAndEveryFileIsThere) {
    DataFolderRuntime rt;
    app::Catalog catalog;
    app::ContentParser parser(catalog, rt.Settings(), app::DefaultFolderNames());
    ASSERT_EQ(parser.ParseContent(Out / "content.json"), app::ParseOutcome::Parsed);
    EXPECT_EQ(catalog.ModsList.size(), 27u);
    EXPECT_EQ(catalog.MapsList.size(), 31u);
    EXPECT_EQ(catalog.SkinsList.size(), 27u);  // "Capes" (4) skipped
    EXPECT_EQ(catalog.TexturesList.size(), 13u);
    EXPECT_EQ(catalog.SeedsList.size(), 21u);
    // The sum of the five lists above, 27 + 31 + 27 + 13 + 21 = 119. Wallpapers add nothing here
    // because this test doesn't read their file.
    EXPECT_EQ(catalog.AllObjList.size(), 119u);
    EXPECT_EQ(catalog.SkinsListSubGroupNames, (app::NameList{"Heroes", "Animals", "Mobs"}));
    int newMods = 0;
    for (auto* item : catalog.ModsList) newMods += item->IsNew;
    // Each term is one subgroup's item count divided by 7 and rounded down, so the 0 stands for a
    // subgroup of fewer than 7 items.
    EXPECT_EQ(newMods, 1 + 2 + 0);

    // The parent folder must equal a listed name exactly: "mods/images/a.tex" gives "mods/images",
    // while a file one level deeper would not match.
    auto inAFolderTheAppCreates = [](const std::string& path) {
        std::string folder = fs::path(path).parent_path().string();
        for (const auto& name : app::DefaultFolderNames())
            if (name == folder) return true;
        return false;
    };
    for (auto* item : catalog.AllObjList) {
        std::vector<std::string> paths = {item->UrlPathIcon.Copy()};
        // The image list takes the place of the single icon path. Nothing is lost, since the first
        // image of a list is also the icon.
        if (item->UrlPathIconMultiple) paths.assign(item->UrlPathIconMultiple->begin(), item->UrlPathIconMultiple->end());
        // A seed keeps plain text in its source member, told apart by having no slash. Items
        // without a name, such as skins, have their source checked whatever it looks like.
        if (!item->Name || item->UrlPathSource->find('/') != std::string::npos)  // not a seed's text
            paths.push_back(item->UrlPathSource.Copy());
        for (const auto& path : paths) {
            EXPECT_TRUE(fs::exists(Out / path)) << path;
            EXPECT_TRUE(inAFolderTheAppCreates(path)) << path;
        }
    }
    auto icon = engine::Files::ReadAllBytes(Out / *catalog.TexturesList[0]->UrlPathIcon);
    // ETC2 RGB takes half a byte per pixel, so a 128 by 128 icon is 8192 bytes, or 8200 with the
    // 8-byte trailer that the next check reads.
    EXPECT_EQ(icon.size(), 128u * 128u / 2u + 8u);  // ETC2 RGB, then the trailer
    EXPECT_EQ(engine::ReadyTextureFile::ReadSide(&icon[icon.size() - 8]), 128);
    auto skin = engine::Files::ReadAllBytes(Out / *catalog.SkinsList[0]->UrlPathSource);
    auto decoded = engine::PngCodec::Decode(skin.data(), skin.size());
    ASSERT_TRUE(decoded.Ok);
    EXPECT_EQ(decoded.Image.Width, 64);
    EXPECT_EQ(decoded.Image.Height, 64);
    auto pack = engine::Files::ReadAllBytes(Out / *catalog.ModsList[0]->UrlPathSource);
    // A zip archive starts with the letters PK, so two bytes are enough to tell that the pack is
    // one.
    EXPECT_EQ(std::string(pack.begin(), pack.begin() + 2), "PK");
}

TEST_F(AppCoreGeneratedCatalog, TheOtherFilesParse) {
    engine::SettingsStore store;
    app::Catalog catalog;
    auto wallpapers = app::WallpapersParser::ReadFile(Out / "wallpapers.json");
    EXPECT_EQ(app::WallpapersParser::AddToCatalog(wallpapers, catalog, store), 6u);
    for (auto* w : catalog.WallpapersList) EXPECT_TRUE(fs::exists(Out / *w->UrlPathIcon));
    auto servers = app::ServersParser::ReadFile(Out / "servers.json");
    ASSERT_EQ(servers.size(), 5u);
    EXPECT_EQ(*servers[0].Port, "19132");
    auto mobs = app::AddonMakerContent::ReadFile(Out / "addonmaker.json");
    ASSERT_EQ(mobs.ListOfMobModel.size(), 9u);
    // The entity file is found through the model's internal name plus ".json", so the two must be
    // generated from the same name.
    EXPECT_TRUE(fs::exists(Out / "AddonMaker/entities" / (mobs.ListOfMobModel[0].InternalName + ".json")));
    auto manifest = nlohmann::json::parse(engine::Files::ReadAllText(Out / "catalog.json"));
    EXPECT_EQ(manifest["catalog.modsMapsSkinsTextureSeeds"], "content.json");
    // Manifest values are file names relative to the catalog's root, so they can be joined to the
    // output folder as they are.
    EXPECT_TRUE(fs::exists(Out / manifest["catalog.names"].get<std::string>()));
}

TEST(AppCoreCatalogGen, LargeContentHasTheAskedNumberOfItems) {
    DataFolderRuntime rt;
    app::Catalog catalog;
    app::ContentParser parser(catalog, rt.Settings(), {});
    // Only the content text is generated, without the files it refers to, so this test can count
    // items but not open them. The empty folder list above means no folders are asked for.
    auto file = rt.Write("large.json", catalog_gen::CatalogGenerator::LargeContent(1, 1000));
    ASSERT_EQ(parser.ParseContent(file), app::ParseOutcome::Parsed);
    EXPECT_EQ(catalog.AllObjList.size(), 1000u);
}

}  // namespace
