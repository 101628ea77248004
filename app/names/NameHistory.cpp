/*
 * Keeps a short newest-first list as numbered settings keys; Add reads it through Get, shifts it
 * by one and writes it back.
 */
#include "app/names/NameHistory.h"

#include "engine/io/SettingsStore.h"

#include <algorithm>

namespace app::name_history {

std::vector<std::string> Get(const engine::SettingsStore& store, int capacity) {
    std::vector<std::string> out;
    for (int i = 0; i < capacity; ++i) {
        std::string value = store.GetString(KEY_PREFIX + std::to_string(i));
        if (!value.empty()) out.push_back(std::move(value));
    }
    return out;
}

void Add(engine::SettingsStore& store, int capacity, const std::string& value) {
    std::vector<std::string> history = Get(store, capacity);
    history.insert(history.begin(), value);
    // With capacity 3 and A, B, C stored, adding D writes D, A, B; C drops out.
    const int count = std::min<int>(capacity, static_cast<int>(history.size()));
    for (int i = 0; i < count; ++i) store.SetString(KEY_PREFIX + std::to_string(i), history[i]);
}

}  // namespace app::name_history
