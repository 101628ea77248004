/*
 * Turns a card's live state into one JSON object by reading the card, its content item and its
 * heart toggle. A card without an item still yields every key: path and name become null, while
 * the two item flags become false.
 */
#include "app/cards/CardProbe.h"

#include "app/cards/ModAllData.h"
#include "app/catalog/ModContentData.h"
#include "engine/host/ObjectPath.h"
#include "engine/ui/Toggle.h"

#include <nlohmann/json.hpp>

namespace app {

namespace {
// Keeps an absent value distinct from an empty string, which stays a string.
template <typename T>
nlohmann::json OrNull(const std::optional<T>& v) {
    return v ? nlohmann::json(*v) : nlohmann::json(nullptr);
}
}  // namespace

nlohmann::json CardProbe(const ModAllData& card) {
    const ModContentData* item = card.ThisModContentData;
    const engine::ui::Toggle* heart = card.thisToggleFavorite.Get();
    const std::string texture = card.ShownTextureName();
    return {{"path", engine::ObjectPath::Of(card.Owner())},
            {"UrlPathSource", item ? OrNull(item->UrlPathSource) : nullptr},
            {"Name", item ? OrNull(item->Name) : nullptr},
            {"IsNew", item && item->IsNew},
            {"IsFavorites", item && item->IsFavorites},
            {"isOn", heart ? nlohmann::json(heart->IsOn()) : nlohmann::json(nullptr)},
            {"IsShowedOnScreen", card.IsShowedOnScreen},
            {"IconLoaded", card.IconLoaded},
            {"texture", texture.empty() ? nlohmann::json(nullptr) : nlohmann::json(texture)}};
}

}  // namespace app
