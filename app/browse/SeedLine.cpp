/*
 * Each frame the row is derived afresh from the navigation's current group and the scene
 * controller's current item, so no page change has to be announced here. The tap listener looks
 * the item up again when it runs and therefore copies the seed current at that moment.
 */
#include "app/browse/SeedLine.h"

#include "app/browse/PanelsAndBtns.h"
#include "app/browse/SceneController.h"
#include "app/browse/SubGroupFilter.h"
#include "app/packs/AndroidBridge.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/encoding/DisplayText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace app {

std::optional<std::string> SeedLine::Shown() const {
    if (!row || !row->ActiveInHierarchy() || !text) return std::nullopt;
    return text->GetText();
}

void SeedLine::Copy(engine::Scene& scene, const std::string& seed) {
    engine::ui::UiSystem::Of(scene).GetClipboard().SetText(seed);
    const std::string told = "Copied the seed " + engine::DisplayText::Line(seed);
    try {
        // The message is only a courtesy: if the bridge throws, it goes to the log and the copy
        // still counts.
        AndroidBridge::InsBridge().ShowToastShort(told);
    } catch (const std::exception&) {
        engine::Log::Info("{}", told);  // the seed is on the clipboard already
    }
}

void SeedLine::OnCreated() {
    if (!button) return;
    engine::Ref<SeedLine> self(this);
    button->AddListener([self] {
        if (!self) return;
        const PanelsAndBtns* nav = self->navigation.Get();
        const SceneController* controller = nav ? nav->controllers.sceneController.Get() : nullptr;
        const ModContentData* item = controller ? controller->CurrentModContentData : nullptr;
        if (item) Copy(self->GetScene(), item->UrlPathSource.Copy());
    });
}

void SeedLine::OnFrame() {
    const PanelsAndBtns* nav = navigation.Get();
    const SceneController* controller = nav ? nav->controllers.sceneController.Get() : nullptr;
    const ModContentData* item = controller ? controller->CurrentModContentData : nullptr;
    const bool seedPage = nav && item && nav->IDCurrentGroup == groups::SEEDS && !item->IsWallpapers;
    // A missing seed becomes an empty string, which hides the row.
    const std::string seed = seedPage ? engine::DisplayText::Line(item->UrlPathSource.value_or("")) : "";
    const bool shown = seedPage && !seed.empty();
    // The text is set before the row is activated, so the row does not appear with the previous
    // item's seed.
    if (text && shown && text->GetText() != seed) text->SetText(seed);
    // Compares the row's own flag, since a hidden parent would make the hierarchy state differ
    // every frame.
    if (row && row->ActiveSelf() != shown) row->SetActive(shown);
}


}  // namespace app
