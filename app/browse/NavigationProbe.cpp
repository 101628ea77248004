/*
 * Collects the navigation's state into one flat JSON object without changing anything. The stored
 * group and subgroup ids are reported beside the buttons that are actually marked, so a reader can
 * compare the two. Visibility fields go by the whole hierarchy, so a widget under a hidden panel
 * counts as not shown.
 */
#include "app/browse/NavigationProbe.h"

#include "app/browse/BtnReselectGroup.h"
#include "app/browse/BtnsReselectSubGroup.h"
#include "app/browse/ButtonBlocker.h"
#include "app/browse/PanelsAndBtns.h"
#include "app/browse/SceneController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

namespace app {

namespace {

template <typename T>
bool Shown(const engine::Ref<T>& c) {
    T* t = c.Get();
    return t && t->Owner().ActiveInHierarchy();
}

}  // namespace

nlohmann::json NavigationProbe(const PanelsAndBtns& nav) {
    // -1 remains when no button is selected; if several were, the highest index would be reported.
    int selectedGroup = -1, selectedSubGroup = -1;
    const auto& groupButtons = nav.screenFrame.btnsReselectsGroup;
    for (size_t i = 0; i < groupButtons.size(); ++i)
        if (BtnReselectGroup* b = groupButtons[i].Get(); b && b->IsSelected()) selectedGroup = static_cast<int>(i);
    nlohmann::json labels = nlohmann::json::array();
    for (size_t i = 0; i < nav.listScreen.btnsReselectsSubGroup.size(); ++i) {
        BtnsReselectSubGroup* b = nav.listScreen.btnsReselectsSubGroup[i].Get();
        // A missing button still adds an empty label, which keeps each label's position equal to
        // its subgroup index.
        labels.push_back(b ? b->Label() : "");
        if (b && b->IsSelected()) selectedSubGroup = static_cast<int>(i);
    }
    nlohmann::json list = nlohmann::json::array();
    // Items without a source path are listed as empty strings, so the array's length still equals
    // the number of items given to the builder.
    if (SceneController* controller = nav.controllers.sceneController.Get())
        for (const ModContentData* item : controller->LastInitList()) list.push_back(item->UrlPathSource.value_or(""));
    engine::ui::Text* title = nav.listScreen.textTitleGroup.Get();
    return {
        {"panel", nav.ShownPanel()},
        {"IDCurrentGroup", nav.IDCurrentGroup},
        {"IDCurrentSubGroup", nav.IDCurrentSubGroup},
        {"selectedGroupButton", selectedGroup},
        {"selectedSubGroupButton", selectedSubGroup},
        {"subGroupButtons", labels},
        {"listTitle", title ? title->GetText() : ""},
        {"menuButtonShown", Shown(nav.screenFrame.btnMenu)},
        {"searchButtonShown", Shown(nav.searchBar.btnOpenSearch)},
        {"subGroupBarShown", Shown(nav.listScreen.scrollRectSubGroups)},
        {"serverDescriptionShown", nav.serversScreen.serverDescription && nav.serversScreen.serverDescription->ActiveInHierarchy()},
        {"uiScaleMatch", nav.UiScaleMatch()},
        {"tapBlocked", ButtonBlocker::BlockedCount() > 0},
        {"cards", nav.CurrentListModData.size()},
        {"list", list},
    };
}

}  // namespace app
