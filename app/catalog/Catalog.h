#pragma once
// Owner of every catalog record for the run, with the category lists, the all-items
// list and the subgroup names. The lists point into the owned records, and the records'
// texts into storage the catalog keeps; moving a catalog moves neither.
#include "app/catalog/ModContentData.h"
#include "app/catalog/RecordStore.h"

#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace app {

using ItemList = std::vector<ModContentData*>;
using NameList = std::vector<std::string>;

class Catalog {
public:
    /// Creates a record owned by the catalog; it lives as long as the catalog.
    ModContentData& Create();
    /// Drops the record made last, which nothing may point at yet (one whose parse failed).
    void RemoveLast() { _records.RemoveLast(); }

    Catalog() = default;
    Catalog(Catalog&&) = default;
    Catalog& operator=(Catalog&&) = default;
    // A copy's records would view into the original's texts.
    Catalog(const Catalog&) = delete;
    Catalog& operator=(const Catalog&) = delete;

    /// Keeps `storage` as long as the catalog, so that records may view into it.
    void KeepStorage(std::shared_ptr<const void> storage);
    /// A copy of `text` that lives as long as the catalog.
    std::string_view KeepText(std::string text);
    /// A copy of the list (its texts still view where they did), living as long as the catalog.
    std::span<const std::string_view> KeepList(std::span<const std::string_view> texts);

    ItemList SkinsList, MapsList, ModsList, SeedsList, TexturesList, WallpapersList;
    ItemList AllObjList;
    NameList SkinsListSubGroupNames, ModsListSubGroupNames, MapsListSubGroupNames,
        TexturesListSubGroupNames, SeedsListSubGroupNames;

private:
    RecordStore _records;
    std::vector<std::shared_ptr<const void>> _storage;
    std::deque<std::string> _texts;
    std::deque<std::vector<std::string_view>> _lists;
};

}  // namespace app
