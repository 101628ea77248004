#pragma once
// The automation probe's answer for the catalog: every list in order, each item with the
// record's fields by name (null where unset), and whether the click blocker shows.
#include <nlohmann/json.hpp>

namespace app {

class Catalog;
class ModContentData;

nlohmann::json CatalogItemJson(const ModContentData& item);
nlohmann::json CatalogProbe(const Catalog& catalog, bool clickBlockerShown);

}  // namespace app
