// PanelsAndBtns: the search bar. Every change of the field's text (typing, a picked
// suggestion, the cross and cancel buttons) rebuilds the list screen from the current
// group and subgroup's list, filtered by name.
#include "app/browse/PanelsAndBtns.h"
#include "app/browse/SceneController.h"
#include "app/browse/SearchMatch.h"
#include "app/browse/SubGroupFilter.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"

namespace app {
namespace {

void Show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.Get()) g->SetActive(on);
}

template <typename T>
void Show(const engine::Ref<T>& c, bool on) {
    if (T* t = c.Get()) t->Owner().SetActive(on);
}

template <typename T>
bool ShownSelf(const engine::Ref<T>& c) {
    T* t = c.Get();
    return t && t->Owner().ActiveSelf();
}

}  // namespace

void PanelsAndBtns::AddSearchListeners() {
    engine::Ref<PanelsAndBtns> self(this);
    if (engine::ui::Button* b = searchBar.btnOpenSearch.Get()) b->AddListener([self] { self->OnOpenSearchClicked(); });
    if (engine::ui::Button* b = searchBar.bgForInputFieldSearch.Get()) b->AddListener([self] { self->OnSearchBackgroundClicked(); });
    if (engine::ui::Button* b = searchBar.searchCrossButton.Get()) b->AddListener([self] { self->OnSearchCrossClicked(); });
    if (engine::ui::Button* b = searchBar.btnCancelSearch.Get()) b->AddListener([self] { self->OnCancelSearchClicked(); });
    engine::ui::InputField* field = searchBar.inputFieldSearch.Get();
    if (!field) return;
    field->OnValueChanged.push_back([self](const std::string& text) {
        if (!self) return;
        // The cross shows whenever there is text to clear, not only before its first use.
        Show(self->searchBar.searchCrossButton, !text.empty());
        self->InitSearchFromCurrentList();
    });
    // Escape closes search whole, as the cancel button does.
    field->OnKeyDown.push_back([self](const std::string& key) {
        if (key == "Escape" && self) self->OnCancelSearchClicked();
    });
}

void PanelsAndBtns::OnOpenSearchClicked() {
    const SearchBarRefs& bar = searchBar;
    const bool backgroundShown =
        bar.bgForInputFieldSearch ? ShownSelf(bar.bgForInputFieldSearch) : (bar.searchBackground && bar.searchBackground->ActiveSelf());
    Show(searchBar.bgForInputFieldSearch, !backgroundShown);
    if (!searchBar.bgForInputFieldSearch) Show(searchBar.searchBackground, !backgroundShown);
    const bool fieldShown = !ShownSelf(searchBar.inputFieldSearch);
    Show(searchBar.inputFieldSearch, fieldShown);
    Show(listScreen.scrollRectSubGroups, false);
    // On a desktop the keyboard goes straight to the field that just opened.
    engine::ui::InputField* field = searchBar.inputFieldSearch.Get();
    if (field && fieldShown && field->Owner().ActiveInHierarchy()) field->Focus();
}

void PanelsAndBtns::OnSearchBackgroundClicked() {
    Show(searchBar.inputFieldSearch, false);
    Show(listScreen.scrollRectSubGroups, true);
    Show(searchBar.bgForInputFieldSearch, false);
    Show(searchBar.searchBackground, false);
}

void PanelsAndBtns::OnSearchCrossClicked() {
    if (engine::ui::InputField* field = searchBar.inputFieldSearch.Get()) field->SetText("");
    Show(searchBar.btnCancelSearch, false);
    Show(searchBar.searchCrossButton, false);
}

void PanelsAndBtns::OnCancelSearchClicked() {
    if (engine::ui::InputField* field = searchBar.inputFieldSearch.Get()) field->SetText("");
    Show(searchBar.btnCancelSearch, false);
    Show(searchBar.inputFieldSearch, false);
    Show(listScreen.scrollRectSubGroups, true);
    Show(searchBar.bgForInputFieldSearch, false);
    Show(searchBar.searchBackground, false);
}

void PanelsAndBtns::SearchAll() {
    OnSubGroupClicked(subgroups::ALL);  // builds the whole list, then the text filters it
    InitSearchFromCurrentList();
}

void PanelsAndBtns::InitSearchFromCurrentList() {
    if (ShownPanel() != LIST_PANEL) return;
    engine::ui::InputField* field = searchBar.inputFieldSearch.Get();
    const std::string text = field ? field->GetText() : std::string();
    Show(searchBar.btnCancelSearch, !text.empty());
    const ItemList base = GetCurrentSubCategoryContentList();
    const ItemList result = text.empty() ? base : SearchMatch::Filter(base, text);
    ClearMainList();
    if (SceneController* controller = controllers.sceneController.Get())
        controller->InitListAll(result, IDCurrentGroup == groups::SKINS, IDCurrentGroup == groups::WALLPAPERS);
}

}  // namespace app
