#pragma once
// One catalog item of any kind (mod, map, skin, texture pack, seed, wallpaper, server).
// Records are owned by the Catalog for the whole run; identity is record identity. Their
// texts are views into storage that the same catalog keeps.
#include "app/catalog/RecordText.h"
#include "app/catalog/TypeSubGroupGuide.h"

#include <string>
#include <vector>

namespace app {

class ModContentData {
public:
    RecordText SubGroup;
    TypeSubGroupGuide SubGroupGuide = TypeSubGroupGuide::Default;
    RecordText Name;
    RecordText UrlPathSource;
    bool IsFavorites = false;
    RecordText UrlPathIcon;
    RecordList UrlPathIconMultiple;
    RecordText Description;
    bool IsNew = false;
    RecordText Ingredients;
    RecordText AddressServer;
    RecordText PortServer;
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
