#include "app/addonmaker/MobPanel.h"

#include "app/addonmaker/AddonMakerDownload.h"
#include "app/catalog/AddonMakerContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/encoding/DisplayText.h"
#include "engine/gfx/Texture.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace app {

void MobPanel::OnCreated() { Wire(); }

void MobPanel::Wire() {
    // A card built in a live screen is created before its references are set: whichever
    // of creation and Init comes first wires it.
    if (_wired || !thisMobBtn || !optBtn) return;
    _wired = true;
    // No mob yet: the buttons wait for Init's files.
    if (thisMobBtn) {
        thisMobBtn->SetInteractable(false);
        thisMobBtn->AddListener([this] {
            if (_mob) Clicked.Raise(*_mob);
        });
    }
    if (optBtn) {
        optBtn->SetInteractable(false);
        optBtn->AddListener([this] {
            if (_mob) OptClicked.Raise(*_mob);
        });
    }
}

void MobPanel::Init(MobModel& inModModel) {
    Wire();
    _mob = &inModModel;
    if (titleText) titleText->SetText(engine::DisplayText::Line(inModModel.DisplayName.value_or("")));
    if (likeToggle) {
        // Set before listening, so filling the card raises nothing.
        likeToggle->SetIsOnWithoutNotify(inModModel.IsFavorite());
        engine::Ref<MobPanel> self(this);
        likeToggle->AddListener([self](bool) {
            if (self && self->_mob) self->LikeClicked.Raise(*self->_mob);
        });
    }
    engine::Task<> load = Load(engine::Ref<MobPanel>(this), &inModModel);
    (void)load;
}

engine::Task<> MobPanel::Load(engine::Ref<MobPanel> self, MobModel* mob) {
    // A task, not a routine: the card's files keep coming while the screen is hidden
    // behind the edit screen. Every step checks that the card still exists.
    mob->EntityState = MobFileState::Loading;
    engine::Task<bool> entity = AddonMakerDownload::ReDownloadMobJson(mob->InternalName);
    engine::Task<> entityState = [](engine::Task<bool> download, MobModel* m) -> engine::Task<> {
        bool landed = false;
        try {
            landed = co_await download;
        } catch (const std::exception& e) {
            engine::Log::Error("Entity file of {} not stored: {}", m->InternalName, e.what());
        }
        m->EntityState = landed ? MobFileState::Ready : MobFileState::Failed;
    }(entity, mob);

    engine::Task<engine::Ref<engine::Texture>> image = AddonMakerDownload::GetImage(*mob);
    engine::Ref<engine::Texture> texture;
    try {
        texture = co_await image;
    } catch (const std::exception& e) {
        // The card keeps its loading look and its buttons stay off.
        engine::Log::Warning("Card of {} has no picture: {}", mob->InternalName, e.what());
        co_return;
    }
    if (!self) co_return;
    if (engine::ui::CanvasGroup* group = self->loadingGroup.Get()) {
        engine::Ref<engine::ui::CanvasGroup> ref(group);
        self->GetScene().Tweens().To<float>(
            [ref] { return ref ? ref->Alpha() : 0.f; }, [ref](float a) { if (ref) ref->SetAlpha(a); }, 0.f,
            LOADING_FADE_SECONDS);
    }
    if (!self->mobImage) co_return;
    self->mobImage->SetTexture(texture, mob->InternalName);
    self->mobImage->SetColor({1, 1, 1, 1});
    co_await entityState;
    if (!self) co_return;
    // A card whose entity file neither came nor was kept from before has nothing to edit.
    if (!AddonMakerDownload::HasLocalMobJson(mob->InternalName)) {
        engine::Log::Warning("Card of {} has no entity file", mob->InternalName);
        co_return;
    }
    if (self->thisMobBtn) self->thisMobBtn->SetInteractable(true);
    if (self->optBtn) self->optBtn->SetInteractable(true);
}

}  // namespace app
