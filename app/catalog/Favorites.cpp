#include "app/catalog/Favorites.h"

#include "app/catalog/ModContentData.h"
#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"

namespace app {

const RecordText& Favorites::Key(const ModContentData& item) {
    return item.IsWallpapers ? item.UrlPathIcon : item.UrlPathSource;
}

void Favorites::Read(const engine::SettingsStore& store, ModContentData& item) {
    const auto& view = Key(item);
    if (!view) {
        item.IsFavorites = false;
        return;
    }
    // The store looks up std::string keys; one buffer serves every item of a parse.
    thread_local std::string key;
    key.assign(*view);
    item.IsFavorites = store.GetInt(key, 0) == 1;
}

void Favorites::Write(engine::SettingsStore& store, const ModContentData& item) {
    const auto& view = Key(item);
    if (!view) return;
    const std::string key(*view);
    if (key.size() > engine::SettingsStore::MAX_KEY_BYTES) {
        engine::Log::Warning("Favourite not stored: its key is {} bytes long", key.size());
        return;
    }
    // No entry reads as 0: storing 0 would keep a dead key per item for good.
    if (item.IsFavorites) store.SetInt(key, 1);
    else store.DeleteKey(key);
}

}  // namespace app
