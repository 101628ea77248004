#pragma once
// Favourite marks in the settings store: 1 under the item's key is a favourite. The key
// is the image path for wallpapers and the source path (a seed's text) for the rest.
#include "app/catalog/RecordText.h"

namespace engine {
class SettingsStore;
}

namespace app {

class ModContentData;

class Favorites {
public:
    /// The item's key, or nullopt when the item has none (servers).
    static const RecordText& Key(const ModContentData& item);
    /// Sets IsFavorites from the store (absent counts as 0); an item without key is not one.
    static void Read(const engine::SettingsStore& store, ModContentData& item);
    /// Stores 1 under the item's key, or removes the key when it is not a favourite (read
    /// back the same as 0); an item without key, or with a key over the store's limit,
    /// writes nothing.
    static void Write(engine::SettingsStore& store, const ModContentData& item);
};

}  // namespace app
