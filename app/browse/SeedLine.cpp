#include "app/browse/SeedLine.h"

#include <cmath>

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
        const SceneController* controller = nav ? nav->sceneController.Get() : nullptr;
        const ModContentData* item = controller ? controller->CurrentModContentData : nullptr;
        if (item) Copy(self->GetScene(), item->UrlPathSource.value_or(""));
    });
}

void SeedLine::OnFrame() {
    const PanelsAndBtns* nav = navigation.Get();
    const SceneController* controller = nav ? nav->sceneController.Get() : nullptr;
    const ModContentData* item = controller ? controller->CurrentModContentData : nullptr;
    const bool seedPage = nav && item && nav->IDCurrentGroup == groups::SEEDS && !item->IsWallpapers;
    const std::string seed = seedPage ? engine::DisplayText::Line(item->UrlPathSource.value_or("")) : "";
    const bool shown = seedPage && !seed.empty();
    if (text && shown && text->GetText() != seed) text->SetText(seed);
    if (row && row->ActiveSelf() != shown) row->SetActive(shown);
    _rooms.resize(makeRoom.size());
    for (size_t i = 0; i < makeRoom.size(); ++i)
        if (engine::ui::RectTransform* part = makeRoom[i].Get()) MakeRoom(*part, _rooms[i], shown);
}

void SeedLine::MakeRoom(engine::ui::RectTransform& part, Room& room, bool shown) {
    const float current = part.OffsetMin().y;
    // A layout that placed the part anew (a resize, a wide window) sets its base.
    if (!room.known || current != room.applied) room.base = current;
    room.known = true;
    float target = room.base;
    engine::ui::RectTransform* rowRect = row ? row->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (shown && rowRect) {
        // Only as much as the part, at its own offset, would reach under the row's top.
        const engine::ui::UiRect p = part.ScreenRect(), r = rowRect->ScreenRect();
        const float units = part.Rect().h > 0 ? p.h / part.Rect().h : 1;
        const float ownBottom = p.y - (current - room.base) * units;
        const float overlap = r.YMax() - ownBottom;
        if (overlap > 0 && p.XMax() > r.x && r.XMax() > p.x && units > 0) target = room.base + overlap / units;
    }
    // Settled within a hundredth of a unit: no layout pass for nothing every frame.
    if (std::fabs(current - target) > 0.01f) part.SetOffsetMin({part.OffsetMin().x, target});
    room.applied = part.OffsetMin().y;
}

}  // namespace app
