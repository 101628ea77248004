#pragma once
// Names for the numbers the screens are addressed by: groups (the menu's buttons and what
// PanelsAndBtns.IDCurrentGroup holds), the list screen's fixed subgroups, the panels
// of panelsById (what SetActivePanelById and the "navigate" command take), and the action
// buttons of btnsDownload (what OnDownloadButtonClicked takes).
namespace app {

namespace groups {
constexpr int MODS = 0, MAPS = 1, SKINS = 2, SKIN_MAKER = 3, SERVERS = 4, FREE_ICONS = 5, TEXTURES = 6, SEEDS = 7,
              WALLPAPERS = 8, ADDONS = 9, COMMANDS = 10, NICKNAMES = 11, HELP = 12;
constexpr int COUNT = 13;
/// Groups whose list screen has a subgroup bar.
constexpr bool HasSubGroups(int group) {
    return group == MODS || group == MAPS || group == SKINS || group == TEXTURES || group == SEEDS;
}
}  // namespace groups

namespace subgroups {
constexpr int ALL = 0, NEW = 1, FAVORITES = 2, FIRST_NAMED = 3;
}  // namespace subgroups

namespace panels {
constexpr int LIST = 0, DETAIL = 1, SKIN_DETAIL = 2, ADDONS = 3, SKIN_MAKER = 4, RANDOMIZER = 5, SERVERS = 6,
              MENU = 10, HELP = 11, COMMANDS = 12, NICKNAMES = 13;
/// Panels 7 to 9 are placeholders that nothing shows.
constexpr int COUNT = 14;
}  // namespace panels

namespace downloadbtns {
/// The main action of a non-skin item's page, the main action of a skin's page, the
/// randomizer's install (the skin branch whatever the group), and a skin's export.
constexpr int ITEM = 0, SKIN = 1, RANDOMIZER_INSTALL = 2, SKIN_EXPORT = 3;
constexpr int COUNT = 4;
}  // namespace downloadbtns

}  // namespace app
