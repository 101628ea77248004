// ServersController: a fresh servers list replaces the one in use. The page, when shown,
// is rebuilt in the same frame, so it never shows empty, and the server at its top stays
// there where the fresh list still has it.
#include "app/servers/ServerCard.h"
#include "app/servers/ServersController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollPlace.h"

#include <algorithm>

namespace app {

namespace {

/// A server is the same server while its name, address and port are.
bool SameServer(const ModContentData& a, const ModContentData& b) {
    return a.Name == b.Name && a.AddressServer == b.AddressServer && a.PortServer == b.PortServer;
}

}  // namespace

void ServersController::TakeItems(Catalog records, std::vector<ModContentData*> list) {
    _retiredRecords.push_back(std::make_unique<Catalog>(std::move(_records)));
    _records = std::move(records);
    allObjList = std::move(list);
    if (PageShown()) RebuildShownCards();
}

bool ServersController::PageShown() const {
    const engine::GameObject* content = listContent.Get();
    return content && content->ActiveInHierarchy();
}

void ServersController::RebuildShownCards() {
    engine::GameObject* content = listContent.Get();
    auto* contentRect = content ? content->GetComponent<engine::ui::RectTransform>() : nullptr;
    engine::ui::RectTransform* viewport = contentRect ? contentRect->ParentRect() : nullptr;
    if (!contentRect || !viewport) return;

    const engine::ui::ScrollPlace place = engine::ui::ScrollPlace::Of(*contentRect, *viewport);
    const ModContentData* top = nullptr;
    if (place.Child != engine::ui::ScrollPlace::NONE && place.Child < static_cast<size_t>(content->ChildCount()))
        if (auto* card = content->GetChild(static_cast<int>(place.Child)).GetComponent<ServerCard>()) top = card->ThisModContentData;

    for (auto& ref : CurrentServerList)
        if (ServerCard* card = ref.Get()) card->Owner().DestroyImmediate();
    CurrentServerList.clear();
    InitListAll();
    engine::ui::LayoutRebuilder::Rebuild(*content);

    const engine::ui::RectTransform* same = nullptr;
    if (top)
        for (auto& ref : CurrentServerList)
            if (ServerCard* card = ref.Get(); card && card->ThisModContentData && SameServer(*card->ThisModContentData, *top)) {
                same = card->Owner().GetComponent<engine::ui::RectTransform>();
                break;
            }
    place.Restore(*contentRect, *viewport, same);
}

}  // namespace app
