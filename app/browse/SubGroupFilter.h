#pragma once
// The list screen's filters: which catalog list and subgroup names belong to a group,
// and the subgroup filter (0 all, 1 new, 2 favourites, 3+ a named subgroup).
#include "app/browse/ScreenIds.h"
#include "app/catalog/Catalog.h"

namespace app {

class ServersController;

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
