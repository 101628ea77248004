#include "app/addonmaker/EntityDocument.h"

#include <stdexcept>
#include <string_view>

#include "app/addonmaker/EntityNumbers.h"

namespace app {

using Json = nlohmann::ordered_json;

namespace {

const char* const LABELS[EntityDocument::STAT_COUNT] = {"Scale", "Health", "Movement", "Damage"};

/// A stat's value member: its number, or its text when it is there but no number.
EntityStat ReadValue(const Json& components, const char* key, const char* member, float fallback, const char* label) {
    EntityStat stat{label, EntityNumbers::Format(fallback), std::nullopt};
    auto component = components.find(key);
    if (component == components.end() || !component->is_object()) return stat;
    auto value = component->find(member);
    if (value == component->end() || value->is_null()) return stat;
    if (auto number = EntityNumbers::Read(*value)) {
        stat.Text = EntityNumbers::Format(*number);
    } else {
        stat.Text.clear();
        stat.Unreadable = value->dump();
    }
    return stat;
}

/// The component as an object, replacing one of another type.
Json& ComponentObject(Json& components, const char* key) {
    Json& component = components[key];
    if (!component.is_object()) component = Json::object();
    return component;
}

}  // namespace

EntityDocument EntityDocument::Parse(const std::string& text) {
    EntityDocument doc;
    doc._root = Json::parse(text);
    return doc;
}

const Json* EntityDocument::Find(const char* dotPath) const {
    const Json* node = &_root;
    std::string_view rest = dotPath;
    while (!rest.empty()) {
        size_t dot = rest.find('.');
        std::string key(rest.substr(0, dot));
        rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
        if (!node->is_object()) return nullptr;
        auto it = node->find(key);
        if (it == node->end()) return nullptr;
        node = &*it;
    }
    return node;
}

std::optional<std::string> EntityDocument::Identifier() const {
    const Json* id = Find(IdentifierTokenPath);
    if (!id || !id->is_string()) return std::nullopt;
    return id->get<std::string>();
}

bool EntityDocument::HasComponents() const {
    const Json* components = Find(ComponentsTokenPath);
    return components && components->is_object();
}

Json& EntityDocument::Components() {
    if (!HasComponents()) throw std::logic_error("The entity has no components object");
    return const_cast<Json&>(*Find(ComponentsTokenPath));
}

std::array<EntityStat, EntityDocument::STAT_COUNT> EntityDocument::ReadStats() const {
    if (!HasComponents()) throw std::logic_error("The entity has no components object");
    const Json& components = *Find(ComponentsTokenPath);
    std::array<EntityStat, STAT_COUNT> stats{
        ReadValue(components, ScaleKey, ValueProperty, DEFAULT_SCALE, LABELS[SCALE]),
        ReadValue(components, HealthKey, ValueProperty, DEFAULT_HEALTH, LABELS[HEALTH]),
        ReadValue(components, MovementKey, ValueProperty, DEFAULT_MOVEMENT, LABELS[MOVEMENT]),
        EntityStat{LABELS[DAMAGE], EntityNumbers::Format(DEFAULT_DAMAGE), std::nullopt},
    };
    // Damage: a single value that holds a number, else 3 (a range is not kept).
    auto attack = components.find(AttackKey);
    if (attack != components.end() && attack->is_object()) {
        auto damage = attack->find(Damage);
        if (damage != attack->end() && !damage->is_object() && !damage->is_array())
            if (auto number = EntityNumbers::Read(*damage)) stats[DAMAGE].Text = EntityNumbers::Format(*number);
    }
    return stats;
}

void EntityDocument::WriteStats(const std::array<std::optional<std::string>, STAT_COUNT>& texts,
                                const std::string& packName) {
    Json& components = Components();
    if (texts[SCALE]) ComponentObject(components, ScaleKey)[ValueProperty] = *texts[SCALE];
    if (texts[HEALTH]) {
        Json& health = ComponentObject(components, HealthKey);
        health[ValueProperty] = *texts[HEALTH];
        health[MaxProperty] = *texts[HEALTH];
    }
    if (texts[MOVEMENT]) ComponentObject(components, MovementKey)[ValueProperty] = *texts[MOVEMENT];
    if (texts[DAMAGE]) components[AttackKey] = Json{{Damage, *texts[DAMAGE]}};
    _root[PackName] = packName;
}

std::optional<std::string> EntityDocument::StoredPackName() const {
    if (!_root.is_object()) return std::nullopt;
    auto it = _root.find(PackName);
    if (it == _root.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::string EntityDocument::Dump() const { return _root.dump(2); }

}  // namespace app
