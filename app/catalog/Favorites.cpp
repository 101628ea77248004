#include "app/catalog/Favorites.h"

#include "app/catalog/ModContentData.h"
#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"

namespace app {

const std::optional<std::string>& Favorites::Key(const ModContentData& item) {
    return item.IsWallpapers ? item.UrlPathIcon : item.UrlPathSource;
}

void Favorites::Read(const engine::SettingsStore& store, ModContentData& item) {
    const auto& key = Key(item);
    item.IsFavorites = key && store.GetInt(*key, 0) == 1;
}

void Favorites::Write(engine::SettingsStore& store, const ModContentData& item) {
    const auto& key = Key(item);
    if (!key) return;
    if (key->size() > engine::SettingsStore::MAX_KEY_BYTES) {
        engine::Log::Warning("Favourite not stored: its key is {} bytes long", key->size());
        return;
    }
    // No entry reads as 0: storing 0 would keep a dead key per item for good.
    if (item.IsFavorites) store.SetInt(*key, 1);
    else store.DeleteKey(*key);
}

}  // namespace app
