// SceneController: the list on screen rebuilt from a fresh catalog in one frame. The
// cards the user could see are made at once and shown as they were, and the item at the
// top of the list stays where it was when the fresh list still has it.
#include "app/browse/PanelsAndBtns.h"
#include "app/browse/SceneController.h"
#include "app/cards/ModAllData.h"
#include "app/catalog/Favorites.h"
#include "app/catalog/ModContentData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollPlace.h"

#include <algorithm>

namespace app {

namespace {

/// The item's lasting name across catalogs: its favourite key (source path, seed text or
/// wallpaper picture).
std::optional<std::string> KeyOf(const ModContentData* item) {
    if (!item || !Favorites::Key(*item)) return std::nullopt;
    return Favorites::Key(*item).Copy();
}

}  // namespace

void SceneController::RebuildListInPlace(const ItemList& list, bool isSkin, bool isWallpapers) {
    PanelsAndBtns* nav = PanelsAndBtns::Default;
    engine::GameObject* parent = (isSkin ? parentCloneSkins : parentCloneMod).Get();
    auto* content = parent ? parent->GetComponent<engine::ui::RectTransform>() : nullptr;
    engine::ui::RectTransform* viewport = content ? content->ParentRect() : nullptr;
    const CardTemplate& make = isSkin ? skinCardTemplate : (isWallpapers ? wallpaperCardTemplate : modMapCardTemplate);
    if (!nav || !parent || !content || !viewport || !make) {
        if (nav) nav->ClearMainList();
        InitListAll(list, isSkin, isWallpapers);
        return;
    }

    // Where the user is: the card at the top, and how many cards were made so far.
    const engine::ui::ScrollPlace place = engine::ui::ScrollPlace::Of(*content, *viewport);
    std::optional<std::string> topKey;
    size_t topIndex = 0;
    const size_t made = nav->CurrentListModData.size();
    if (place.Child != engine::ui::ScrollPlace::NONE && place.Child < static_cast<size_t>(parent->ChildCount())) {
        const engine::GameObject* top = &parent->GetChild(static_cast<int>(place.Child));
        for (size_t i = 0; i < made; ++i)
            if (nav->CurrentListModData[i].Get() == top) {
                topIndex = i;
                if (const ModAllData* card = top->GetComponent<ModAllData>()) topKey = KeyOf(card->ThisModContentData);
                break;
            }
    }
    size_t newTop = list.size();
    if (topKey)
        for (size_t i = 0; i < list.size(); ++i)
            if (KeyOf(list[i]) == topKey) {
                newTop = i;
                break;
            }
    // As many cards as there were, and as many after the top item as there were after it.
    size_t now = made;
    if (newTop < list.size()) now = std::max(now, newTop + (made - topIndex));
    now = std::min(now, list.size());

    if (IsRunningListRoutine()) StopRoutine(_listRoutine);
    for (auto& card : nav->CurrentListModData)
        if (engine::GameObject* c = card.Get()) c->DestroyImmediate();
    nav->CurrentListModData.clear();
    _lastInitList = list;

    std::vector<ModAllData*> cards;
    const engine::ui::RectTransform* topRect = nullptr;
    for (size_t i = 0; i < now; ++i) {
        if (!list[i]) continue;
        engine::GameObject& object = make(*parent, *list[i]);
        nav->CurrentListModData.emplace_back(&object);
        ModAllData* card = object.GetComponent<ModAllData>();
        if (!card) continue;
        card->ThisModContentData = list[i];
        WireCard(*card, isSkin);
        cards.push_back(card);
        if (i == newTop) topRect = object.GetComponent<engine::ui::RectTransform>();
    }
    engine::ui::LayoutRebuilder::Rebuild(*parent);
    place.Restore(*content, *viewport, topRect);
    for (ModAllData* card : cards) card->ShowAtOnce();

    if (now < list.size())
        _listRoutine = StartRoutine(InitListRoutine(ItemList(list.begin() + static_cast<std::ptrdiff_t>(now), list.end()),
                                                    isSkin, isWallpapers));
    engine::Log::Info("The list on screen is rebuilt from the fresh catalog: {} items, {} cards at once", list.size(), now);
}

}  // namespace app
