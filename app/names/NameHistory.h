#pragma once
// The generator's history in the settings store: "nameGeneratorHistory_" + position,
// position 0 the newest, at most `capacity` entries.
#include <string>
#include <vector>

namespace engine {
class SettingsStore;
}

namespace app::name_history {

inline constexpr const char* KEY_PREFIX = "nameGeneratorHistory_";

/// The non-empty entries of positions 0 .. capacity - 1, in order.
std::vector<std::string> Get(const engine::SettingsStore& store, int capacity);
/// Puts `value` in front and writes the first min(capacity, count) entries back.
void Add(engine::SettingsStore& store, int capacity, const std::string& value);

}  // namespace app::name_history
