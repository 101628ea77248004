#pragma once
// The list screen's filters: which catalog list and subgroup names belong to a group,
// and the subgroup filter (0 all, 1 new, 2 favourites, 3+ a named subgroup).
#include "app/catalog/Catalog.h"

namespace app {

class ServersController;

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

/// The content list of a group (the list itself, not a copy), or null for groups
/// without one. Group 4 is the servers controller's list when one is given.
ItemList* ListForGroup(Catalog& catalog, ServersController* servers, int group);

/// The subgroup names of groups 0, 1, 2, 6 and 7; null for every other group.
const NameList* SubGroupNamesForGroup(const Catalog& catalog, int group);

/// The items of `list` that pass subgroup `subGroup`, in order. A named subgroup
/// (3 and above) compares `SubGroup` exactly with names[subGroup - 3]; with no name
/// behind it (no list, or past its end) nothing is filtered out.
ItemList FilterBySubGroup(const ItemList& list, int subGroup, const NameList* names);

}  // namespace app
