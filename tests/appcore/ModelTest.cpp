// The item record's loading state, the favourite key rule, Local.Path and the probe.
#include "AppCoreSupport.h"
#include "app/catalog/Catalog.h"
#include "app/catalog/CatalogProbe.h"
#include "app/catalog/Favorites.h"

#include <gtest/gtest.h>

using namespace appcore_test;

namespace {

// The loading state is a yes or no per path, not a count. The path "a" is switched on twice and
// "b" is switched off without ever being on, and neither may leave a trace in what is read back.
TEST(AppCoreModel, LoadingStateAddsOncePerPathAndRemovesOnlyWhatIsThere) {
    app::ModContentData item;
    EXPECT_FALSE(item.GetLoadingState("a"));
    item.SetLoadingState("a", true);
    // The second add must not store a second entry, because the single switch-off further down has
    // to be enough to make "a" read false.
    item.SetLoadingState("a", true);
    // Removing a path that was never added has to be harmless, and it happens while "a" is present
    // so that a removal of the wrong entry would show.
    item.SetLoadingState("b", false);
    EXPECT_TRUE(item.GetLoadingState("a"));
    EXPECT_FALSE(item.GetLoadingState("b"));
    item.SetLoadingState("a", false);
    EXPECT_FALSE(item.GetLoadingState("a"));
}

TEST(AppCoreModel, WallpaperFavouriteLivesUnderItsImagePathAndServersHaveNone) {
    engine::SettingsStore store;
    app::ModContentData wallpaper, mod, server;
    wallpaper.IsWallpapers = true;
    wallpaper.UrlPathIcon = "wallpapers/w.jpg";
    // Set so that a key taken from the source path would show up in the store. A wallpaper's key
    // is its icon path, while the mod below has both paths and is keyed by its source.
    wallpaper.UrlPathSource = "unused";
    wallpaper.IsFavorites = true;
    mod.UrlPathSource = "mods/source/m.mcaddon";
    mod.UrlPathIcon = "mods/images/m.tex";
    mod.IsFavorites = true;
    server.Name = "S";
    server.IsFavorites = true;
    for (auto* item : {&wallpaper, &mod, &server}) app::Favorites::Write(store, *item);
    EXPECT_EQ(store.GetInt("wallpapers/w.jpg"), 1);
    EXPECT_FALSE(store.HasKey("unused"));
    EXPECT_EQ(store.GetInt("mods/source/m.mcaddon"), 1);
    // Two keys for three writes: the server's flag was on, but with neither path set it has
    // nothing to be stored under.
    EXPECT_EQ(store.Count(), 2u);
    // The flag is on going into Read, so the false that follows can only come from Read clearing
    // it for an item without a key.
    server.IsFavorites = true;
    app::Favorites::Read(store, server);
    EXPECT_FALSE(server.IsFavorites);
}

TEST(AppCoreModel, AFavouriteSwitchedOffLeavesNoKeyAndAnOverlongKeyIsNeverStored) {
    engine::SettingsStore store;
    app::ModContentData mod, hostile;
    mod.UrlPathSource = "mods/source/m.mcaddon";
    mod.IsFavorites = true;
    app::Favorites::Write(store, mod);
    mod.IsFavorites = false;
    // Writing an item whose flag is off removes the key instead of storing a zero, so the store
    // holds entries for favourites only.
    app::Favorites::Write(store, mod);
    EXPECT_FALSE(store.HasKey("mods/source/m.mcaddon"));
    // The flag is set against what the store says, to prove that Read overwrites it with false
    // when the key is absent.
    mod.IsFavorites = true;
    app::Favorites::Read(store, mod);
    EXPECT_FALSE(mod.IsFavorites);

    // One byte past the limit, the shortest key that must be refused. The string is a named local
    // so that the characters behind the view stay alive through the Write.
    const std::string longKey(engine::SettingsStore::MAX_KEY_BYTES + 1, 'a');
    hostile.UrlPathSource = std::string_view(longKey);
    hostile.IsFavorites = true;
    app::Favorites::Write(store, hostile);
    EXPECT_EQ(store.Count(), 0u);
}

TEST(AppCoreModel, LocalPathIsTheDataFolderWithASlashAndIsKeptUntilReset) {
    std::string firstPath;
    {
        DataFolderRuntime first;
        // The path is copied out, because the last comparison needs the old value after the second
        // runtime has reset it.
        firstPath = app::Local::Path();
        EXPECT_EQ(firstPath, first.Dir.string() + "/");
        // Comparing addresses shows that repeated calls hand out the same stored string and do not
        // build a new one each time.
        EXPECT_EQ(&app::Local::Path(), &app::Local::Path());
    }
    DataFolderRuntime second;  // resets it for the new data folder
    EXPECT_EQ(app::Local::Path(), second.Dir.string() + "/");
    EXPECT_NE(app::Local::Path(), firstPath);
}

TEST(AppCoreModel, ProbeListsEveryListInOrderWithNullForUnsetFields) {
    app::Catalog catalog;
    auto& mod = catalog.Create();
    mod.Name = "M";
    mod.SubGroup = "Tools";
    const std::string_view pictures[] = {"a.tex", "b.tex"};
    // KeepList turns the local array into a list held for the record, and the probe must give it
    // back as a JSON array in the same order.
    mod.UrlPathIconMultiple = catalog.KeepList(pictures);
    auto& wallpaper = catalog.Create();
    wallpaper.UrlPathIcon = "wallpapers/w.jpg";
    wallpaper.IsWallpapers = true;
    catalog.ModsList = {&mod};
    catalog.WallpapersList = {&wallpaper};
    // The lists hold pointers, so one record can stand in its own list and in the combined one.
    // The order here fixes the indexes used below: 0 is the mod, 1 the wallpaper.
    catalog.AllObjList = {&mod, &wallpaper};
    catalog.ModsListSubGroupNames = {"Tools"};
    auto probe = app::CatalogProbe(catalog, true);
    // Most of these lists were left empty. Each must still appear as an array, so a reader of the
    // probe can tell an empty list from a missing key.
    for (const char* key : {"ModsList", "MapsList", "SkinsList", "TexturesList", "SeedsList", "WallpapersList", "AllObjList",
                            "ModsListSubGroupNames", "MapsListSubGroupNames", "SkinsListSubGroupNames",
                            "TexturesListSubGroupNames", "SeedsListSubGroupNames"})
        EXPECT_TRUE(probe[key].is_array()) << key;
    EXPECT_TRUE(probe["ClickBlockerShown"].get<bool>());
    EXPECT_EQ(probe["AllObjList"].size(), 2u);
    const auto& w = probe["AllObjList"][1];
    EXPECT_TRUE(w["SubGroup"].is_null());
    EXPECT_TRUE(w["UrlPathIconMultiple"].is_null());
    EXPECT_TRUE(w["IsWallpapers"].get<bool>());
    // Unset fields are written as null and not left out, so a record with just two fields set
    // still has all twelve.
    EXPECT_EQ(w.size(), 12u);
    EXPECT_EQ(probe["ModsList"][0]["UrlPathIconMultiple"], nlohmann::json({"a.tex", "b.tex"}));
    EXPECT_EQ(probe["ModsListSubGroupNames"], nlohmann::json({"Tools"}));
}

// Records never move: not as more are made (past the first blocks), not when their
// catalog is moved; the catalog moved from starts over with blocks of its own.
TEST(AppCoreModel, RecordsStayWhereTheyAreAsTheCatalogGrowsAndMoves) {
    app::Catalog catalog;
    // The addresses are collected while the catalog is still growing, so any later relocation of a
    // record would leave a wrong pointer in this list.
    std::vector<app::ModContentData*> made;
    for (int i = 0; i < 300; ++i) {
        app::ModContentData& item = catalog.Create();
        item.Name = catalog.KeepText("item " + std::to_string(i));
        made.push_back(&item);
    }
    // The records now belong to the new catalog, which has to stay in scope for as long as the
    // pointers in made are read.
    app::Catalog moved(std::move(catalog));
    // Using the moved-from catalog is deliberate: it has to accept new records without touching
    // the ones it gave away.
    app::ModContentData& fresh = catalog.Create();
    fresh.Name = "fresh";
    for (int i = 0; i < 300; ++i) ASSERT_EQ(*made[size_t(i)]->Name, "item " + std::to_string(i));
    EXPECT_EQ(*fresh.Name, "fresh");
    // The new record must have an address of its own. A match would mean that the old catalog
    // still writes into blocks it has handed over.
    for (const app::ModContentData* item : made) EXPECT_NE(item, &fresh);
}

}  // namespace
