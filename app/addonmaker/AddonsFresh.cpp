// AddonsScreenController: a fresh mob list replaces the one in use without a restart.
// Mobs it keeps keep this run's picture; the shown subgroup is built again and scrolled
// back to the mob that was at the top. An open edit screen or pop-up keeps its mob.
#include "app/addonmaker/AddonsScreenController.h"
#include "app/addonmaker/MobPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollPlace.h"

namespace app {

void AddonsScreenController::TakeFresh(AddonMakerContent fresh) {
    // A picture belongs to the mob's name, so a mob the fresh list keeps keeps it.
    for (MobModel& mob : fresh.ListOfMobModel)
        for (MobModel& old : _content->ListOfMobModel)
            if (old.InternalName == mob.InternalName && old.ImageState == MobFileState::Ready && old.loadedImageTexture) {
                mob.loadedImageTexture = old.loadedImageTexture;
                mob.ImageState = MobFileState::Ready;
                old.loadedImageTexture = {};
                break;
            }
    _retired.push_back(std::make_unique<AddonMakerContent>(std::move(*_content)));
    _content = std::move(fresh);
    engine::Log::Info("Addon maker: the fresh list is in");
    if (_currentSubgroup.empty()) return;  // nothing built yet: the first build takes it

    engine::GameObject* parent = cardParent.Get();
    auto* content = parent ? parent->GetComponent<engine::ui::RectTransform>() : nullptr;
    engine::ui::RectTransform* viewport = content ? content->ParentRect() : nullptr;
    std::optional<engine::ui::ScrollPlace> place;
    std::string topMob;
    if (content && viewport) {
        place = engine::ui::ScrollPlace::Of(*content, *viewport);
        if (place->Child != engine::ui::ScrollPlace::NONE && place->Child < static_cast<size_t>(parent->ChildCount()))
            if (auto* card = parent->GetChild(static_cast<int>(place->Child)).GetComponent<MobPanel>(); card && card->Mob())
                topMob = card->Mob()->InternalName;
    }
    const std::string subgroup = std::move(_currentSubgroup);
    _currentSubgroup.clear();
    BuildCardSpawnList(subgroup);
    if (!place) return;
    engine::ui::LayoutRebuilder::Rebuild(*parent);
    const engine::ui::RectTransform* same = nullptr;
    for (MobPanel* card : Cards())
        if (card->Mob() && !topMob.empty() && card->Mob()->InternalName == topMob) {
            same = card->Owner().GetComponent<engine::ui::RectTransform>();
            break;
        }
    place->Restore(*content, *viewport, same);
}

}  // namespace app
