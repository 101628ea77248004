#pragma once
// The automation probe's answer for the catalog: every list in order, each item with the
// record's fields by name (null where unset), whether the click blocker shows, and where
// the catalog files in use came from.
#include <nlohmann/json_fwd.hpp>

#include <map>
#include <string>

namespace app {

/// Where a catalog file in use came from ("network" or "kept") and when it was fetched.
struct CatalogFileSource {
    std::string Source;
    std::string FetchedAt;
};
struct CatalogSources {
    bool Offline = false;
    std::map<std::string, CatalogFileSource> Files;  // by storage path, the files requested
};

class Catalog;
class ModContentData;

nlohmann::json CatalogItemJson(const ModContentData& item);
nlohmann::json CatalogProbe(const Catalog& catalog, bool clickBlockerShown, const CatalogSources& sources = {});

}  // namespace app
