#pragma once
// One catalog item of any kind (mod, map, skin, texture pack, seed, wallpaper, server).
// Records are owned by the Catalog for the whole run; identity is record identity.
#include "app/catalog/TypeSubGroupGuide.h"

#include <optional>
#include <string>
#include <vector>

namespace app {

class ModContentData {
public:
    std::optional<std::string> SubGroup;
    TypeSubGroupGuide SubGroupGuide = TypeSubGroupGuide::Default;
    std::optional<std::string> Name;
    std::optional<std::string> UrlPathSource;
    bool IsFavorites = false;
    std::optional<std::string> UrlPathIcon;
    std::optional<std::vector<std::string>> UrlPathIconMultiple;
    std::optional<std::string> Description;
    bool IsNew = false;
    std::optional<std::string> Ingredients;
    std::optional<std::string> AddressServer;
    std::optional<std::string> PortServer;
    bool IsLoadIcon = false;
    bool IsWallpapers = false;
    bool IsSkin = false;

    /// Whether a download of `path` was started for this item (and not marked finished).
    bool GetLoadingState(const std::string& path) const;
    void SetLoadingState(const std::string& path, bool on);

private:
    std::vector<std::string> _loadingNow;
};

}  // namespace app
