/*
 * Maps a group id to its catalog list and subgroup names, then narrows a list by subgroup id. The
 * lookups return pointers into the catalog or servers controller, so they are valid only as long
 * as their owner; the filter returns a new list holding the same item pointers.
 */
#include "app/browse/SubGroupFilter.h"

#include "app/servers/ServersController.h"

namespace app {

ItemList* ListForGroup(Catalog& catalog, ServersController* servers, int group) {
    switch (group) {
    case groups::MODS: return &catalog.ModsList;
    case groups::MAPS: return &catalog.MapsList;
    case groups::SKINS: return &catalog.SkinsList;
    case groups::SERVERS: return servers ? &servers->allObjList : nullptr;
    case groups::TEXTURES: return &catalog.TexturesList;
    case groups::SEEDS: return &catalog.SeedsList;
    case groups::WALLPAPERS: return &catalog.WallpapersList;
    default: return nullptr;
    }
}

// Servers and wallpapers fall to the default, and the null result makes the filter keep their
// whole list for named subgroups.
const NameList* SubGroupNamesForGroup(const Catalog& catalog, int group) {
    switch (group) {
    case groups::MODS: return &catalog.ModsListSubGroupNames;
    case groups::MAPS: return &catalog.MapsListSubGroupNames;
    case groups::SKINS: return &catalog.SkinsListSubGroupNames;
    case groups::TEXTURES: return &catalog.TexturesListSubGroupNames;
    case groups::SEEDS: return &catalog.SeedsListSubGroupNames;
    default: return nullptr;
    }
}

ItemList FilterBySubGroup(const ItemList& list, int subGroup, const NameList* names) {
    if (subGroup == subgroups::ALL) return list;
    ItemList out;
    if (subGroup == subgroups::NEW) {
        for (ModContentData* item : list)
            if (item->IsNew) out.push_back(item);
        return out;
    }
    if (subGroup == subgroups::FAVORITES) {
        for (ModContentData* item : list)
            if (item->IsFavorites) out.push_back(item);
        return out;
    }
    // A named subgroup with no name behind it (wallpapers, which have no names) keeps
    // the whole list rather than guessing a name.
    const size_t index = static_cast<size_t>(subGroup - subgroups::FIRST_NAMED);
    // Subgroup 4 gives index 1, the second name. With two names, subgroup 5 gives index 2, which
    // is past the end, so the list comes back whole.
    if (subGroup < 0 || !names || index >= names->size()) return list;
    const std::string& name = (*names)[index];
    // Items without a subgroup are left out here.
    for (ModContentData* item : list)
        if (item->SubGroup && *item->SubGroup == name) out.push_back(item);
    return out;
}

}  // namespace app
