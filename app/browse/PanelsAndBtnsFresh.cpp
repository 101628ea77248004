// PanelsAndBtns: a fresh catalog keeps the user where they were. A named subgroup is
// found again by its name (gone: "All"), the subgroup bar shows the fresh names, and
// the list on screen is rebuilt from the fresh records with the search text applied.
#include "app/browse/PanelsAndBtns.h"
#include "app/browse/SceneController.h"
#include "app/browse/SearchMatch.h"
#include "app/browse/SubGroupFilter.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"

#include <algorithm>

namespace app {

void PanelsAndBtns::TakeFreshCatalog(const NameList& oldSubGroupNames) {
    SceneController* controller = controllers.sceneController.Get();
    if (!controller) return;
    const NameList fresh = GetSubGroupNamesById(IDCurrentGroup);
    if (!(IDCurrentGroup == groups::WALLPAPERS) && IDCurrentSubGroup >= subgroups::FIRST_NAMED) {
        const size_t index = static_cast<size_t>(IDCurrentSubGroup - subgroups::FIRST_NAMED);
        int next = subgroups::ALL;
        if (index < oldSubGroupNames.size())
            if (auto it = std::find(fresh.begin(), fresh.end(), oldSubGroupNames[index]); it != fresh.end())
                next = subgroups::FIRST_NAMED + static_cast<int>(it - fresh.begin());
        IDCurrentSubGroup = next;
    }
    if (groups::HasSubGroups(IDCurrentGroup) && fresh != oldSubGroupNames) {
        RebuildSubGroupButtons(IDCurrentGroup);
        SetActiveSelectBtnSubGroupById(IDCurrentSubGroup);
    }
    UpdateSearchPlaceholder();
    // Elsewhere (a detail page, another screen) the list is built afresh when it opens.
    if (ShownPanel() != LIST_PANEL) return;
    ItemList list = (IDCurrentGroup == groups::WALLPAPERS) ? GetCurrentContentList() : GetCurrentSubCategoryContentList();
    const engine::ui::InputField* field = searchBar.inputFieldSearch.Get();
    if (field && !field->GetText().empty()) list = SearchMatch::Filter(list, field->GetText());
    controller->RebuildListInPlace(list, IsGroupSkins(), (IDCurrentGroup == groups::WALLPAPERS));
}

}  // namespace app
