/*
 * Chooses an item's settings key and carries its favourite mark between the item and the store.
 */
#include "app/core/Favorites.h"

#include "app/core/ModContentData.h"
#include "engine/io/SettingsStore.h"

namespace app {

const std::optional<std::string>& Favorites::Key(const ModContentData& item) {
    return item.IsWallpapers ? item.UrlPathIcon : item.UrlPathSource;
}

void Favorites::Read(const engine::SettingsStore& store, ModContentData& item) {
    const auto& key = Key(item);
    // A stored value other than 1, such as 2, reads as no favourite.
    item.IsFavorites = key && store.GetInt(*key, 0) == 1;
}

void Favorites::Write(engine::SettingsStore& store, const ModContentData& item) {
    if (const auto& key = Key(item)) store.SetInt(*key, item.IsFavorites ? 1 : 0);
}

}  // namespace app
