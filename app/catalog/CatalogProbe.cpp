/*
 * Turns a catalog into one JSON object for inspection. CatalogProbe walks the item lists and has
 * Items build an array for each, one CatalogItemJson object per record, then adds the subgroup
 * names and the state of the catalog files. Nothing in the catalog is changed. A record reachable
 * from two lists, such as a category list and AllObjList, is written out in full in both.
 */
#include "app/catalog/CatalogProbe.h"

#include "app/catalog/Catalog.h"

#include <nlohmann/json.hpp>

namespace app {

namespace {

nlohmann::json OrNull(const RecordText& text) { return text ? nlohmann::json(*text) : nlohmann::json(); }

nlohmann::json Items(const ItemList& list) {
    nlohmann::json items = nlohmann::json::array();
    // Entries are dereferenced unchecked, so a list must hold no null pointers; an empty list
    // gives [] rather than null.
    for (const ModContentData* item : list) items.push_back(CatalogItemJson(*item));
    return items;
}

}  // namespace

nlohmann::json CatalogItemJson(const ModContentData& item) {
    nlohmann::json json = nlohmann::json::object();
    json["SubGroup"] = OrNull(item.SubGroup);
    json["Name"] = OrNull(item.Name);
    json["UrlPathSource"] = OrNull(item.UrlPathSource);
    json["IsFavorites"] = item.IsFavorites;
    json["UrlPathIcon"] = OrNull(item.UrlPathIcon);
    // An unset list becomes null while a set but empty one becomes [], so the two stay
    // distinguishable.
    json["UrlPathIconMultiple"] = item.UrlPathIconMultiple ? nlohmann::json(std::vector<std::string_view>(item.UrlPathIconMultiple->begin(), item.UrlPathIconMultiple->end()))
                                                         : nlohmann::json();
    json["Description"] = OrNull(item.Description);
    json["IsNew"] = item.IsNew;
    json["AddressServer"] = OrNull(item.AddressServer);
    json["PortServer"] = OrNull(item.PortServer);
    json["IsWallpapers"] = item.IsWallpapers;
    json["IsSkin"] = item.IsSkin;
    return json;
}

nlohmann::json CatalogProbe(const Catalog& catalog, bool clickBlockerShown, const CatalogSources& sources) {
    nlohmann::json probe = nlohmann::json::object();
    probe["ModsList"] = Items(catalog.ModsList);
    probe["MapsList"] = Items(catalog.MapsList);
    probe["SkinsList"] = Items(catalog.SkinsList);
    probe["TexturesList"] = Items(catalog.TexturesList);
    probe["SeedsList"] = Items(catalog.SeedsList);
    probe["WallpapersList"] = Items(catalog.WallpapersList);
    probe["AllObjList"] = Items(catalog.AllObjList);
    probe["ModsListSubGroupNames"] = catalog.ModsListSubGroupNames;
    probe["MapsListSubGroupNames"] = catalog.MapsListSubGroupNames;
    probe["SkinsListSubGroupNames"] = catalog.SkinsListSubGroupNames;
    probe["TexturesListSubGroupNames"] = catalog.TexturesListSubGroupNames;
    probe["SeedsListSubGroupNames"] = catalog.SeedsListSubGroupNames;
    probe["ClickBlockerShown"] = clickBlockerShown;
    probe["offline"] = sources.Offline;
    nlohmann::json fetchedAt = nlohmann::json::object(), perFile = nlohmann::json::object();
    // A default-constructed json is null, which the loop below uses as its "nothing seen yet"
    // state.
    nlohmann::json source;  // null until a file is in use; "kept" when any file in use is
    for (const auto& [path, file] : sources.Files) {
        fetchedAt[path] = file.FetchedAt.empty() ? nlohmann::json() : nlohmann::json(file.FetchedAt);
        perFile[path] = file.Source.empty() ? nlohmann::json() : nlohmann::json(file.Source);
        // "kept" overrides whatever came before, and the null test stops a later file from undoing
        // it: network, kept, network ends as "kept". Files with an empty Source leave the summary
        // alone.
        if (file.Source == "kept") source = "kept";
        else if (!file.Source.empty() && source.is_null()) source = "network";
    }
    probe["fetchedAt"] = fetchedAt;
    probe["source"] = source;
    probe["sources"] = perFile;
    return probe;
}

}  // namespace app
