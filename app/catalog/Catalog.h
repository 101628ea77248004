#pragma once
// Owner of every catalog record for the run, with the category lists, the all-items
// list and the subgroup names. The lists point into the owned records.
#include "app/catalog/ModContentData.h"

#include <memory>
#include <string>
#include <vector>

namespace app {

using ItemList = std::vector<ModContentData*>;
using NameList = std::vector<std::string>;

class Catalog {
public:
    /// Creates a record owned by the catalog; it lives as long as the catalog.
    ModContentData& Create();
    ModContentData& Adopt(std::unique_ptr<ModContentData> record);

    ItemList SkinsList, MapsList, ModsList, SeedsList, TexturesList, WallpapersList;
    ItemList AllObjList;
    NameList SkinsListSubGroupNames, ModsListSubGroupNames, MapsListSubGroupNames,
        TexturesListSubGroupNames, SeedsListSubGroupNames;

private:
    std::vector<std::unique_ptr<ModContentData>> _records;
};

}  // namespace app
