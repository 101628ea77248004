#pragma once
// Storage-relative paths of the catalog's JSON files, ids 0 to 6 in member order.
#include <string>

namespace app {

struct NamesJson {
    std::string modsMapsSkinsTextureSeeds;
    std::string servers;
    std::string craftGuide;
    std::string wallpapers;
    std::string addonMakerContent;
    std::string seeds;
    std::string names;
};

}  // namespace app
