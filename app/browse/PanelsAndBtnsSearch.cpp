// PanelsAndBtns: the search bar. Every change of the field's text (typing, a picked
// suggestion, the cross and cancel buttons) rebuilds the list screen from the current
// group and subgroup's list, filtered by name.
#include "app/browse/SceneController.h"
#include "app/browse/PanelsAndBtns.h"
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
    if (engine::ui::Button* b = btnOpenSearch.Get()) b->AddListener([self] { self->OnOpenSearchClicked(); });
    if (engine::ui::Button* b = bgForInputFieldSearch.Get()) b->AddListener([self] { self->OnSearchBackgroundClicked(); });
    if (engine::ui::Button* b = searchCrossButton.Get()) b->AddListener([self] { self->OnSearchCrossClicked(); });
    if (engine::ui::Button* b = btnCancelSearch.Get()) b->AddListener([self] { self->OnCancelSearchClicked(); });
    engine::ui::InputField* field = inputFieldSearch.Get();
    if (!field) return;
    field->OnValueChanged.push_back([self](const std::string& text) {
        if (!self) return;
        // The cross shows whenever there is text to clear, not only before its first use.
        Show(self->searchCrossButton, !text.empty());
        self->InitSearchFromCurrentList();
    });
    // Escape closes search whole, as the cancel button does.
    field->OnKeyDown.push_back([self](const std::string& key) {
        if (key == "Escape" && self) self->OnCancelSearchClicked();
    });
}

void PanelsAndBtns::OnOpenSearchClicked() {
    const bool backgroundShown = bgForInputFieldSearch ? ShownSelf(bgForInputFieldSearch) : (searchBackground && searchBackground->ActiveSelf());
    Show(bgForInputFieldSearch, !backgroundShown);
    if (!bgForInputFieldSearch) Show(searchBackground, !backgroundShown);
    const bool fieldShown = !ShownSelf(inputFieldSearch);
    Show(inputFieldSearch, fieldShown);
    Show(scrollRectSubGroups, false);
    // On a desktop the keyboard goes straight to the field that just opened.
    if (engine::ui::InputField* field = inputFieldSearch.Get(); field && fieldShown && field->Owner().ActiveInHierarchy()) field->Focus();
}

void PanelsAndBtns::OnSearchBackgroundClicked() {
    Show(inputFieldSearch, false);
    Show(scrollRectSubGroups, true);
    Show(bgForInputFieldSearch, false);
    Show(searchBackground, false);
}

void PanelsAndBtns::OnSearchCrossClicked() {
    if (engine::ui::InputField* field = inputFieldSearch.Get()) field->SetText("");
    Show(btnCancelSearch, false);
    Show(searchCrossButton, false);
}

void PanelsAndBtns::OnCancelSearchClicked() {
    if (engine::ui::InputField* field = inputFieldSearch.Get()) field->SetText("");
    Show(btnCancelSearch, false);
    Show(inputFieldSearch, false);
    Show(scrollRectSubGroups, true);
    Show(bgForInputFieldSearch, false);
    Show(searchBackground, false);
}

void PanelsAndBtns::SearchAll() {
    OnSubGroupClicked(subgroups::ALL);  // builds the whole list, then the text filters it
    InitSearchFromCurrentList();
}

void PanelsAndBtns::InitSearchFromCurrentList() {
    if (ShownPanel() != LIST_PANEL) return;
    engine::ui::InputField* field = inputFieldSearch.Get();
    const std::string text = field ? field->GetText() : std::string();
    Show(btnCancelSearch, !text.empty());
    const ItemList base = GetCurrentSubCategoryContentList();
    const ItemList result = text.empty() ? base : SearchMatch::Filter(base, text);
    ClearMainList();
    if (SceneController* controller = sceneController.Get())
        controller->InitListAll(result, IDCurrentGroup == groups::SKINS, IDCurrentGroup == groups::WALLPAPERS);
}

}  // namespace app
