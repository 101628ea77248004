/*
 * Holds the tables the scene looks up by panel or group id, and copies the catalog paths out of
 * the configuration. Position in a table is the id, so entries must follow the order of the ids,
 * and unused ids keep a filler entry. Panel ids and group ids are separate numberings: "Servers"
 * is panel 6 but group 4.
 */
#include "app/scene/SceneValues.h"

#include "app/catalog/LocalFolders.h"
#include "engine/io/Configuration.h"

namespace app::scene {

NamesJson NamesJsonFromConfiguration(const engine::Configuration& config) {
    NamesJson names;
    names.modsMapsSkinsTextureSeeds = config.GetString("catalog.modsMapsSkinsTextureSeeds");
    names.servers = config.GetString("catalog.servers");
    names.craftGuide = config.GetString("catalog.craftGuide");
    names.wallpapers = config.GetString("catalog.wallpapers");
    names.addonMakerContent = config.GetString("catalog.addonMakerContent");
    names.seeds = config.GetString("catalog.seeds");
    names.names = config.GetString("catalog.names");
    return names;
}

std::vector<std::string> FolderNamesForExists(const engine::Configuration& config) {
    return FolderNamesFromConfiguration(config);
}

// The array type fixes the length: an entry too many does not compile, but one too few leaves a
// null pointer at the end.
const std::array<const char*, PANEL_COUNT> PANEL_NAMES = {
    "ListPanel", "DetailPanel", "SkinDetailPanel", "AddonsPanel", "SkinMakerPanel", "RandomizerPanel", "ServersPanel",
    "Panel7", "Panel8", "Panel9", "MenuPanel", "HelpPanel", "CommandsPanel", "NicknamesPanel",
};

const std::array<const char*, PANEL_COUNT> PANEL_TITLES = {
    "Catalog", "Details", "Skin", "Addon maker", "Skin maker", "Skin randomizer", "Servers",
    "", "", "", "Blockshelf", "Questions and answers", "Commands", "Nicknames",
};

// Entry 5 is blank to hold its place; without it "Texture packs" would move from id 6 to 5 and
// each later label would shift too.
const std::array<const char*, GROUP_COUNT> GROUP_LABELS = {
    "Mods", "Maps", "Skins", "Skin maker", "Servers", "", "Texture packs",
    "Seeds", "Wallpapers", "Addon maker", "Commands", "Nicknames", "Help",
};

// Only indices 1 and 2 are true, which are "DetailPanel" and "SkinDetailPanel" in PANEL_NAMES.
const std::array<bool, PANEL_COUNT> PANEL_HAS_BACK = {
    false, true, true, false, false, false, false, false, false, false, false, false, false, false,
};

// Glyphs of the DejaVu fonts, so the menu needs no downloaded art.
const std::array<const char*, GROUP_COUNT> GROUP_GLYPHS = {
    "\u2699", "\u2691", "\u263A", "\u270E", "\u2601", "\u2605", "\u25A6",
    "\u2618", "\u25A3", "\u271A", "/", "Aa", "?",
};

const std::array<const char*, GROUP_COUNT> GROUP_HINTS = {
    "New ways to play", "Worlds to explore", "Look like no one else", "Paint your own", "Play together", "",
    "A fresh look", "Start somewhere new", "For your screen", "Change the creatures", "Every command", "Find a name",
    "Questions and answers",
};

// The order matches ListScreen::FixedSubGroups.
const std::array<const char*, 3> FIXED_SUBGROUP_LABELS = {"All", "New", "Favorites"};

}  // namespace app::scene
