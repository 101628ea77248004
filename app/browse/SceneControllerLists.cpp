// SceneController: the list screen's builder, the recommendation strip and favourites.
#include "app/browse/PanelsAndBtns.h"
#include "app/browse/SceneController.h"
#include "app/browse/SubGroupFilter.h"
#include "app/cards/ModAllData.h"
#include "app/catalog/Favorites.h"
#include "app/catalog/ModContentData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"

namespace app {

namespace {

// This is how many cards InitListRoutine makes before it waits for the first of them to be shown.
constexpr int BATCH_SIZE = 8;

// References whose card is already gone are skipped, and the vector is emptied either way, so
// calling this on an empty or half-destroyed list does no harm.
void DestroyAll(std::vector<engine::Ref<engine::GameObject>>& cards) {
    for (auto& card : cards)
        if (engine::GameObject* c = card.Get()) c->DestroyImmediate();
    cards.clear();
}

ModAllData* CardOf(engine::GameObject& object) { return object.GetComponent<ModAllData>(); }

}  // namespace

ItemList* SceneController::WitchListNeedById(int idList) { return ListForGroup(Items, serversController.Get(), idList); }

// Starts a new build of the list. It removes no cards itself, so callers that want an empty screen
// clear the main list first, as the favourites handler does.
void SceneController::InitListAll(const ItemList& initList, bool isSkin, bool isWallpapers) {
    // An older routine still adding cards would mix its items into the new list, so it is stopped
    // before the next one starts.
    if (IsRunningListRoutine()) StopRoutine(_listRoutine);
    _lastInitList = initList;
    _listRoutine = StartRoutine(InitListRoutine(initList, isSkin, isWallpapers));
}

bool SceneController::IsRunningListRoutine() const { return GetScene().Routines().IsRunning(_listRoutine); }

// Call this after ThisModContentData is set, because the heart takes its state from that record.
// It adds listeners, so it is meant to run once for a card.
void SceneController::WireCard(ModAllData& card, bool isSkin) {
    card.InitMod();
    card.TrySetImage();
    // The listeners hold checked references, not raw pointers: a click that comes after the card
    // or the controller is gone does nothing.
    engine::Ref<SceneController> self(this);
    engine::Ref<ModAllData> cardRef(&card);
    if (engine::ui::Toggle* heart = card.thisToggleFavorite.Get()) {
        heart->SetIsOnWithoutNotify(card.ThisModContentData && card.ThisModContentData->IsFavorites);
        heart->AddListener([self, cardRef](bool on) {
            if (self && cardRef) self->OnContentInstanceToggleFavorite(*cardRef, on);
        });
    }
    if (engine::ui::Button* button = card.thisModBtn.Get())
        button->AddListener([self, cardRef, isSkin] {
            if (self && cardRef) self->OnContentInstanceButtonClicked(*cardRef, isSkin);
        });
}

// Makes at most one card per frame and pauses between batches. With 20 items, cards 0 to 7 are
// made, then item 8 waits until card 0 is shown, and item 16 waits for card 8. The list is taken
// by value because the routine outlives the call that started it and must own what it walks
// through.
engine::Routine SceneController::InitListRoutine(ItemList initList, bool isSkin, bool isWallpapers) {
    DestroyAll(TempListRecommendation);
    if (auto* v = scrollViewSkins.Get()) v->Owner().SetActive(isSkin);
    if (auto* v = scrollViewModsMaps.Get()) v->Owner().SetActive(!isSkin);
    PanelsAndBtns* nav = PanelsAndBtns::Default;
    // Skins and wallpapers have no search.
    if (nav && nav->searchBar.btnOpenSearch) nav->searchBar.btnOpenSearch->Owner().SetActive(!isSkin && !isWallpapers);

    engine::Ref<engine::GameObject> parent = isSkin ? parentCloneSkins : parentCloneMod;
    const CardTemplate& make = isSkin ? skinCardTemplate : (isWallpapers ? wallpaperCardTemplate : modMapCardTemplate);
    engine::Ref<ModAllData> batchHead;
    int batchCount = 0;
    for (ModContentData* item : initList) {
        co_await engine::WaitFrame{};
        if (batchHead && batchCount >= BATCH_SIZE) {
            batchCount = 0;
            // A destroyed head no longer holds the list back.
            engine::WaitUntil shown{[batchHead] { return !batchHead || batchHead->IsShowedOnScreen; }};
            co_await shown;
        }
        // Checked anew for each item, since the parent may have been destroyed while the routine
        // was waiting. Skipped items do not count towards the batch.
        if (!parent || !make || !item) continue;
        engine::GameObject& object = make(*parent, *item);
        ModAllData* card = CardOf(object);
        // The record goes in before WireCard below, which reads it to set the heart.
        if (card) card->ThisModContentData = item;
        if (batchCount == 0) batchHead = engine::Ref<ModAllData>(card);
        ++batchCount;
        // The panels object is looked up again after the wait instead of trusting the pointer
        // taken at the start.
        if ((nav = PanelsAndBtns::Default)) nav->CurrentListModData.emplace_back(&object);
        if (card) WireCard(*card, isSkin);
    }
}

// Fills the strip one card per frame. The limit counts places in the list, not cards made: a null
// entry among the first RECOMMENDATION_COUNT uses up its place and the strip is one card shorter.
engine::Routine SceneController::InitSkinRecommendationList(ItemList initList) {
    DestroyAll(TempListRecommendation);
    const size_t count = std::min<size_t>(RECOMMENDATION_COUNT, initList.size());
    for (size_t i = 0; i < count; ++i) {
        co_await engine::WaitFrame{};
        if (!parentRecommendationSkins || !recommendationCardTemplate || !initList[i]) continue;
        engine::GameObject& object = recommendationCardTemplate(*parentRecommendationSkins, *initList[i]);
        TempListRecommendation.emplace_back(&object);
        if (ModAllData* card = CardOf(object)) {
            card->ThisModContentData = initList[i];
            WireCard(*card, true);
        }
    }
}

// The item itself is left out by address, not by name or key. The result keeps the order of
// SkinsList and is empty when no other skin shares the subgroup.
ItemList SceneController::GetOtherSkinsOfSameSubgroup(const ModContentData& item) const {
    ItemList same;
    for (ModContentData* skin : Items.SkinsList)
        if (skin && skin != &item && skin->SubGroup == item.SubGroup) same.push_back(skin);
    return same;
}

void SceneController::OnContentInstanceToggleFavorite(ModAllData& card, bool newIsOn) {
    if (ModContentData* item = card.ThisModContentData) OnContentInstanceToggleFavorite(*item, newIsOn);
}

// Stores the new state in the record and the settings, then copies it to other records with the
// same key. An item without a key changes alone.
void SceneController::OnContentInstanceToggleFavorite(ModContentData& changed, bool newIsOn) {
    ModContentData* item = &changed;
    item->IsFavorites = newIsOn;
    Favorites::Write(engine::Runtime::Current().Settings(), *item);
    const auto& key = Favorites::Key(*item);
    engine::Log::Info("Favourite {} = {}", key ? *key : std::string("(no key)"), newIsOn ? 1 : 0);
    // A page opened before a fresh catalog came in shows an old record: the fresh one follows.
    if (key)
        for (ModContentData* each : Items.AllObjList)
            if (each && each != item && Favorites::Key(*each) == key) each->IsFavorites = newIsOn;

    PanelsAndBtns* nav = PanelsAndBtns::Default;
    // Outside the favourites subgroup a toggle does not change which cards belong on screen, so
    // the list is left as it is.
    if (!nav || nav->IDCurrentSubGroup != subgroups::FAVORITES) return;
    nav->ClearMainList();
    ItemList favorites;
    if (const ItemList* list = WitchListNeedById(nav->IDCurrentGroup))
        for (ModContentData* each : *list)
            if (each && each->IsFavorites) favorites.push_back(each);
    // The list is built again from the flags just updated: taking the heart off one of three
    // favourites leaves a list of two.
    InitListAll(favorites, nav->IDCurrentGroup == groups::SKINS, nav->IDCurrentGroup == groups::WALLPAPERS);
}

}  // namespace app
