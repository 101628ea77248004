#pragma once
// Favourite marks in the settings store: 1 under the item's key is a favourite. The key
// is the image path for wallpapers and the source path (a seed's text) for the rest.
#include <optional>
#include <string>

namespace engine {
class SettingsStore;
}

namespace app {

class ModContentData;

class Favorites {
public:
    /// The item's key, or nullopt when the item has none (servers).
    static const std::optional<std::string>& Key(const ModContentData& item);
    /// Sets IsFavorites from the store (absent counts as 0); an item without key is not one.
    static void Read(const engine::SettingsStore& store, ModContentData& item);
    /// Stores 1 or 0 under the item's key; an item without key writes nothing.
    static void Write(engine::SettingsStore& store, const ModContentData& item);
};

}  // namespace app
