// SceneController: the list screen's builder and the group lists.
#include "app/core/SceneController.h"
#include "app/screens/PanelsAndBtns.h"
#include "app/screens/SubGroupFilter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace app {

namespace {

/// A card counts as shown once its rect meets its list's viewport on screen.
bool IsShowedOnScreen(engine::GameObject& card, engine::ui::ScrollRect* list) {
    // A hidden card or a missing list counts as shown; otherwise the builder could wait for a card
    // that cannot come into view.
    if (!card.ActiveInHierarchy() || !list) return true;
    auto* rect = card.GetComponent<engine::ui::RectTransform>();
    engine::ui::RectTransform* viewport = list->Viewport();
    if (!rect || !viewport) return true;
    return rect->ScreenRect().Overlaps(viewport->ScreenRect());
}

}  // namespace

ItemList* SceneController::WitchListNeedById(int idList) { return ListForGroup(Items, serversController.Get(), idList); }

void SceneController::InitListAll(const ItemList& initList, bool isSkin, bool isWallpapers) {
    // The earlier build is stopped first, or two routines would add cards in turns.
    if (IsRunningListRoutine()) StopRoutine(_listRoutine);
    _lastInitList = initList;
    _listRoutine = StartRoutine(InitListRoutine(initList, isSkin, isWallpapers));
}

bool SceneController::IsRunningListRoutine() const { return GetScene().Routines().IsRunning(_listRoutine); }

// The list is taken by value because the routine runs on over many frames, after the caller's list
// may have changed or gone.
engine::Routine SceneController::InitListRoutine(ItemList initList, bool isSkin, bool isWallpapers) {
    if (auto* v = scrollViewSkins.Get()) v->Owner().SetActive(isSkin);
    if (auto* v = scrollViewModsMaps.Get()) v->Owner().SetActive(!isSkin);
    PanelsAndBtns* nav = PanelsAndBtns::Default;
    if (nav && nav->btnOpenSearch) nav->btnOpenSearch->Owner().SetActive(!isSkin && !isWallpapers);

    engine::Ref<engine::GameObject> parent = isSkin ? parentCloneSkins : parentCloneMod;
    const CardTemplate& make = isSkin ? skinCardTemplate : (isWallpapers ? wallpaperCardTemplate : modMapCardTemplate);
    engine::Ref<engine::ui::ScrollRect> list = isSkin ? scrollViewSkins : scrollViewModsMaps;
    engine::Ref<engine::GameObject> batchHead;
    int batchCount = 0;
    for (ModContentData* item : initList) {
        co_await engine::WaitFrame{};
        // Cards come one per frame in batches of eight. Before card 9 the routine waits until card
        // 1, the head of its batch, is on screen; card 9 then becomes the head, and card 17 waits
        // for it. A head that has been destroyed ends the wait too.
        if (batchHead && batchCount >= 8) {
            batchCount = 0;
            engine::WaitUntil shown{[batchHead, list] { return !batchHead || IsShowedOnScreen(*batchHead, list.Get()); }};
            co_await shown;
        }
        // Checked for each item, since the parent can vanish during a wait.
        if (!parent || !make) continue;
        engine::GameObject& card = make(*parent, *item);
        if (batchCount == 0) batchHead = engine::Ref<engine::GameObject>(&card);
        ++batchCount;
        // Read again after the waits, because the default panel may have changed since the routine
        // began.
        if ((nav = PanelsAndBtns::Default)) nav->CurrentListModData.emplace_back(&card);
    }
}

}  // namespace app
