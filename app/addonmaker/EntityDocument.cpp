/*
 * Reads and writes a few members of an entity's JSON and leaves the rest of the tree alone. Parse
 * fills the document, ReadStats turns four components into display texts, WriteStats puts typed
 * texts back, and Dump gives the result. Reading and writing stats both need the components
 * object, so callers test HasComponents first or get a std::logic_error. Stats are written as JSON
 * strings, which is why reading accepts a number in either form.
 */
#include "app/addonmaker/EntityDocument.h"

#include "app/addonmaker/EntityNumbers.h"

#include <stdexcept>
#include <string_view>

namespace app {

using Json = nlohmann::ordered_json;

namespace {

// Indexed by the Stat enum, so the order must follow it.
const char* const LABELS[EntityDocument::STAT_COUNT] = {"Scale", "Health", "Movement", "Damage"};

// The same place as ComponentsTokenPath in JSON Pointer form; the two have to change together.
const char* const COMPONENTS_POINTER = "/minecraft:entity/components";

/// The component as an object, replacing one of another type.
Json& ComponentObject(Json& components, const char* key) {
    Json& component = components[key];
    // An absent key also ends up here: operator[] adds it as null, which is then made an object.
    if (!component.is_object()) component = Json::object();
    return component;
}

}  // namespace

EntityDocument EntityDocument::Parse(const std::string& text) {
    EntityDocument doc;
    doc._doc = ExactJson::Parse(text);
    return doc;
}

// Walks one key per dot-separated step: "minecraft:entity.components" looks up "minecraft:entity",
// then "components". The colon is an ordinary character, but a key that itself contains a dot
// cannot be reached. An empty path gives the root.
const Json* EntityDocument::Find(const char* dotPath) const {
    const Json* node = &_doc.Root();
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
    // Find is const, but this method is not, so the document behind it may be changed.
    return const_cast<Json&>(*Find(ComponentsTokenPath));
}

/// A stat's value member: its number in plain decimal, or its JSON text when it is there
/// but no number; the default when it is absent.
EntityStat EntityDocument::ReadValue(const char* key, const char* member, const char* fallback, const char* label) const {
    EntityStat stat{label, fallback, false, std::nullopt};
    // Dereferenced without a test: ReadStats has already checked that the components exist.
    const Json& components = *Find(ComponentsTokenPath);
    auto component = components.find(key);
    if (component == components.end() || !component->is_object()) return stat;
    auto value = component->find(member);
    if (value == component->end() || value->is_null()) return stat;
    // Number texts are looked up by position as well as value, so the pointer has to name exactly
    // this member.
    const std::string pointer = COMPONENTS_POINTER + ExactJson::PointerStep(key) + ExactJson::PointerStep(member);
    std::optional<std::string> plain;
    if (value->is_number()) plain = EntityNumbers::Plain(_doc.NumberText(*value, pointer));
    else if (value->is_string()) plain = EntityNumbers::Plain(value->get_ref<const std::string&>());
    if (plain) {
        stat.Text = *plain;
        stat.FromFile = true;
    } else {
        // Text is emptied so that the default is not mistaken for the file's value.
        stat.Text.clear();
        stat.Unreadable = _doc.Dump(*value, pointer, -1);
    }
    return stat;
}

std::array<EntityStat, EntityDocument::STAT_COUNT> EntityDocument::ReadStats() const {
    if (!HasComponents()) throw std::logic_error("The entity has no components object");
    std::array<EntityStat, STAT_COUNT> stats{
        ReadValue(ScaleKey, ValueProperty, DEFAULT_SCALE, LABELS[SCALE]),
        ReadValue(HealthKey, ValueProperty, DEFAULT_HEALTH, LABELS[HEALTH]),
        ReadValue(MovementKey, ValueProperty, DEFAULT_MOVEMENT, LABELS[MOVEMENT]),
        ReadValue(AttackKey, Damage, DEFAULT_DAMAGE, LABELS[DAMAGE]),
    };
    // Damage: a single value that holds a number, else 3 (a range is not kept).
    if (stats[DAMAGE].Unreadable) stats[DAMAGE] = EntityStat{LABELS[DAMAGE], DEFAULT_DAMAGE, false, std::nullopt};
    return stats;
}

void EntityDocument::WriteStats(const std::array<std::optional<std::string>, STAT_COUNT>& texts,
                                const std::string& packName) {
    // ordered_json keeps members in a vector, so adding a key can move its siblings. That is why
    // the health reference stays inside its own block, and why the root, whose new member could
    // move components, is written last.
    Json& components = Components();
    if (texts[SCALE]) ComponentObject(components, ScaleKey)[ValueProperty] = *texts[SCALE];
    if (texts[HEALTH]) {
        Json& health = ComponentObject(components, HealthKey);
        // Both members get the same text: typing 40 gives value "40" and max "40".
        health[ValueProperty] = *texts[HEALTH];
        health[MaxProperty] = *texts[HEALTH];
    }
    if (texts[MOVEMENT]) ComponentObject(components, MovementKey)[ValueProperty] = *texts[MOVEMENT];
    // Unlike the other stats, the whole component is replaced, so damage is its only member
    // afterwards.
    if (texts[DAMAGE]) components[AttackKey] = Json{{Damage, *texts[DAMAGE]}};
    _doc.Root()[PackName] = packName;
}

std::optional<std::string> EntityDocument::StoredPackName() const {
    const Json& root = _doc.Root();
    if (!root.is_object()) return std::nullopt;
    auto it = root.find(PackName);
    if (it == root.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::string EntityDocument::Dump() const { return _doc.Dump(2); }

}  // namespace app
