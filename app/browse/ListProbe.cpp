/*
 * Builds a JSON snapshot of the list and detail screens from the controller and, when given, the
 * navigation. Cards reduces the live card objects to their probes, and Toggle and TextOf read
 * single widgets. The shown panel decides which title and which heart are reported, so the detail
 * part follows the page on screen. Null stands for "not there", which keeps it apart from false or
 * an empty string.
 */
#include "app/browse/ListProbe.h"

#include "app/browse/PanelsAndBtns.h"
#include "app/browse/SceneController.h"
#include "app/cards/CardProbe.h"
#include "app/cards/ModAllData.h"
#include "app/catalog/ModContentData.h"
#include "app/textures/TexturesProbe.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <nlohmann/json.hpp>

namespace app {

namespace {

nlohmann::json Cards(const std::vector<engine::Ref<engine::GameObject>>& objects) {
    nlohmann::json cards = nlohmann::json::array();
    // Destroyed objects and objects without ModAllData are skipped, so the array can be shorter
    // than the vector.
    for (const auto& o : objects)
        if (const engine::GameObject* g = o.Get())
            if (const auto* card = g->GetComponent<ModAllData>()) cards.push_back(CardProbe(*card));
    return cards;
}

std::string TextOf(const engine::Ref<engine::ui::Text>& text) { return text ? text->GetText() : std::string(); }

nlohmann::json Toggle(const engine::Ref<engine::ui::Toggle>& toggle) {
    const engine::ui::Toggle* t = toggle.Get();
    // Three results: null when the toggle is gone or hidden, otherwise true or false. The caller
    // relies on the null to leave out the heart's name.
    if (!t || !t->Owner().ActiveInHierarchy()) return nullptr;
    return t->IsOn();
}

}  // namespace

nlohmann::json ListProbe(const SceneController& c, const PanelsAndBtns* navigation) {
    nlohmann::json current = nullptr;
    // Stays null while no item is current; an item's unset name or path is reported as null, not
    // as an empty string.
    if (const ModContentData* item = c.CurrentModContentData)
        current = {{"Name", item->Name ? nlohmann::json(*item->Name) : nlohmann::json(nullptr)},
                   {"UrlPathSource", item->UrlPathSource ? nlohmann::json(*item->UrlPathSource) : nlohmann::json(nullptr)},
                   {"UrlPathIcon", item->UrlPathIcon ? nlohmann::json(*item->UrlPathIcon) : nlohmann::json(nullptr)},
                   {"IsFavorites", item->IsFavorites},
                   {"IsWallpapers", item->IsWallpapers}};
    nlohmann::json preview = nullptr;
    if (const engine::ui::RawImage* image = c.imageDescriptionSkins.Get()) {
        const engine::Vec2 size = image->Rect().Size();
        preview = {{"width", size.x}, {"height", size.y},
                   {"texture", image->GetTexture() ? nlohmann::json(image->TextureName()) : nlohmann::json(nullptr)}};
    }
    // Which heart the page shows: the skins' on panel 2, the other one on panel 1.
    const int panel = navigation ? navigation->ShownPanel() : -1;
    // Without navigation the panel is -1, which matches neither page, so both the heart's name and
    // its state come out null.
    const char* favorite = panel == panels::SKIN_DETAIL ? "skins" : panel == panels::DETAIL ? "mods" : nullptr;
    const nlohmann::json favoriteOn = panel == panels::SKIN_DETAIL ? Toggle(c.descriptionToggleFavoriteSkins)
                                      : panel == panels::DETAIL    ? Toggle(c.descriptionToggleFavoriteMods)
                                                   : nlohmann::json(nullptr);
    // Any panel other than the skin page takes the mod title, so a title alone does not prove that
    // a detail page is open.
    nlohmann::json detail = {{"title", panel == panels::SKIN_DETAIL ? TextOf(c.textTitleDescriptionSkins) : TextOf(c.textTitleDescriptionMod)},
                             {"description", TextOf(c.textContentDescriptionMod)},
                             {"favorite", favorite && !favoriteOn.is_null() ? nlohmann::json(favorite) : nlohmann::json(nullptr)},
                             {"favoriteOn", favoriteOn},
                             {"skinPreview", preview}};
    // The main list's cards belong to the navigation and are an empty array without it; the
    // recommendations come from the controller and are reported either way.
    return {{"cards", navigation ? Cards(navigation->CurrentListModData) : nlohmann::json::array()},
            {"recommendations", Cards(c.TempListRecommendation)},
            {"listRoutineRunning", c.ListRoutineRunning()},
            {"current", current},
            {"detail", detail},
            {"textures", TexturesProbe()}};
}

}  // namespace app
