#pragma once
// One mob's entity definition as the edit screen reads and writes it: the identifier,
// the four stats and the pack name. Everything else of the file passes through as it was
// (members in their order, unknown members kept).
#include "app/addonmaker/ExactJson.h"

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <string>

namespace app {

/// A stat as the edit screen shows it.
struct EntityStat {
    std::string Label;
    /// The number in plain decimal (the default when absent).
    std::string Text;
    /// Text is the file's own value: left as it is, the value is written back unchanged.
    bool FromFile = false;
    /// Set when the value is there but is not one number (a range, a word): its JSON text.
    /// It is shown read-only and written back unchanged unless a number is typed.
    std::optional<std::string> Unreadable;
};

class EntityDocument {
public:
    static constexpr const char* IdentifierTokenPath = "minecraft:entity.description.identifier";
    static constexpr const char* ComponentsTokenPath = "minecraft:entity.components";
    static constexpr const char* ScaleKey = "minecraft:scale";
    static constexpr const char* HealthKey = "minecraft:health";
    static constexpr const char* MovementKey = "minecraft:movement";
    static constexpr const char* AttackKey = "minecraft:attack";
    static constexpr const char* ValueProperty = "value";
    static constexpr const char* MaxProperty = "max";
    static constexpr const char* Damage = "damage";
    static constexpr const char* PackName = "PackName";
    static constexpr const char* DEFAULT_SCALE = "1";
    static constexpr const char* DEFAULT_HEALTH = "20";
    static constexpr const char* DEFAULT_MOVEMENT = "1";
    static constexpr const char* DEFAULT_DAMAGE = "3";

    enum Stat { SCALE = 0, HEALTH = 1, MOVEMENT = 2, DAMAGE = 3, STAT_COUNT = 4 };

    /// Throws nlohmann::json::parse_error for text that is not JSON or nests deeper than
    /// engine::MAX_JSON_NESTING (nlohmann::json::out_of_range for a number past a double).
    static EntityDocument Parse(const std::string& text);

    /// The string at IdentifierTokenPath, none when absent or not a string.
    std::optional<std::string> Identifier() const;
    bool HasComponents() const;
    /// Scale, health, movement and damage; needs the components (std::logic_error otherwise).
    std::array<EntityStat, STAT_COUNT> ReadStats() const;

    /// Writes the typed texts as JSON strings, exactly as typed; a stat without a text
    /// (none) keeps its value. Sets the root's "PackName". Needs the components.
    void WriteStats(const std::array<std::optional<std::string>, STAT_COUNT>& texts, const std::string& packName);

    /// The root's "PackName" string, none when absent or not a string.
    std::optional<std::string> StoredPackName() const;
    /// The whole document, indented, in its key order, each number the file had in its
    /// own text.
    std::string Dump() const;

    const nlohmann::ordered_json& Root() const { return _doc.Root(); }

private:
    const nlohmann::ordered_json* Find(const char* dotPath) const;
    nlohmann::ordered_json& Components();
    EntityStat ReadValue(const char* key, const char* member, const char* fallback, const char* label) const;

    ExactJson _doc;
};

}  // namespace app
