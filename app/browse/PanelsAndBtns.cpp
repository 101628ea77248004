/*
 * Drives the browse screens: which panel shows, which group and subgroup are current, and which
 * items the list builder receives. OnGroupClicked stores the group and, where it has subgroups,
 * presses the first subgroup button. OnSubGroupClicked then stores the subgroup, destroys the old
 * cards, filters the group's items and passes them to the controller. BtnBack replays that last
 * step from the two stored ids, so they must stay valid while other pages are open. Groups without
 * subgroups open their own panel and run an optional hook.
 */
#include "app/browse/PanelsAndBtns.h"

#include "app/browse/BtnReselectGroup.h"
#include "app/browse/BtnsReselectSubGroup.h"
#include "app/browse/SceneController.h"
#include "app/browse/SubGroupFilter.h"
#include "app/textures/TextureCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace app {

PanelsAndBtns* PanelsAndBtns::Default = nullptr;

namespace {

void Show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.Get()) g->SetActive(on);
}

template <typename T>
void Show(const engine::Ref<T>& c, bool on) {
    if (T* t = c.Get()) t->Owner().SetActive(on);
}

void ScrollTo(const engine::Ref<engine::ui::ScrollRect>& scroll, engine::Vec2 n) {
    if (engine::ui::ScrollRect* s = scroll.Get()) s->SetNormalizedPosition(n);
}

// Null means the group has no word of its own, and the caller then leaves the placeholder alone.
const char* SearchPlaceholder(int group) {
    switch (group) {
    case groups::MODS: return "Mods";
    case groups::MAPS: return "Maps";
    case groups::TEXTURES: return "Textures";
    case groups::SEEDS: return "Seeds";
    default: return nullptr;
    }
}

}  // namespace

engine::ui::Button* PanelsAndBtns::ButtonMenu() const { return screenFrame.btnMenu.Get(); }

void PanelsAndBtns::OnCreated() {
    Default = this;
    // Showing the menu panel does not hide the menu button, so the button is hidden separately
    // below.
    SetActivePanelById(MENU_PANEL);
    AddListenerToBts();
    Show(searchBar.btnCancelSearch, false);
    Show(searchBar.searchBackground, false);
    Show(searchBar.inputFieldSearch, false);
    Show(searchBar.searchCrossButton, false);
    Show(screenFrame.btnMenu, false);
    WireActions();
}

void PanelsAndBtns::OnDestroyed() {
    // Cleared only while it still points here, so destroying an older instance does not drop a
    // newer one.
    if (Default == this) Default = nullptr;
}

void PanelsAndBtns::AddListenerToBts() {
    engine::Ref<PanelsAndBtns> self(this);
    if (engine::ui::Button* menu = screenFrame.btnMenu.Get()) menu->AddListener([self] { self->OnMenuClicked(); });
    for (auto& button : screenFrame.btnsReselectsGroup)
        if (BtnReselectGroup* b = button.Get()) b->SetThisButton();
    engine::ui::UiSystem::Of(GetScene()).UpdateCanvases();
    // Wires only the fixed buttons below FIRST_NAMED; the named ones get their listeners when
    // RebuildSubGroupButtons creates them.
    for (size_t a = 0; a < listScreen.btnsReselectsSubGroup.size() && a < subgroups::FIRST_NAMED; ++a)
        if (BtnsReselectSubGroup* b = listScreen.btnsReselectsSubGroup[a].Get()) SetListenerToBtnSubGroup(*b, static_cast<int>(a));
    if (engine::ui::Button* back = serversScreen.btnBackServers.Get()) back->AddListener([self] { self->OnBackFromServers(); });
    for (size_t i = 0; i < screenFrame.btnsReselectsGroup.size(); ++i) {
        BtnReselectGroup* b = screenFrame.btnsReselectsGroup[i].Get();
        // The SetThisButton pass above has to come first: a button whose thisButton is empty here
        // gets no listener.
        if (!b || !b->thisButton) continue;
        const int group = static_cast<int>(i);
        b->thisButton->AddListener([self, group] { self->OnGroupClicked(group); });
    }
    for (auto& back : screenFrame.btnsBack)
        if (engine::ui::Button* b = back.Get()) b->AddListener([self] { self->BtnBack(); });
    AddSearchListeners();
}

void PanelsAndBtns::SetActivePanelById(int i) {
    // Leaving the menu brings the menu button back; hiding it on the way in is left to the
    // callers.
    if (i != MENU_PANEL) Show(screenFrame.btnMenu, true);
    for (auto& panel : screenFrame.panelsById) Show(panel, false);
    // All panels are hidden by now, so an id out of range leaves none showing and ShownPanel
    // returns -1.
    if (i >= 0 && i < static_cast<int>(screenFrame.panelsById.size())) Show(screenFrame.panelsById[i], true);
}

void PanelsAndBtns::SetActiveSelectBtnGroupById(int i) {
    for (auto& b : screenFrame.btnsReselectsGroup)
        if (BtnReselectGroup* g = b.Get()) g->DeSelectThisBtn();
    // An id out of range just leaves every group button deselected.
    if (i >= 0 && i < static_cast<int>(screenFrame.btnsReselectsGroup.size()))
        if (BtnReselectGroup* g = screenFrame.btnsReselectsGroup[i].Get()) g->SelectThisBtn();
}

void PanelsAndBtns::SetActiveSelectBtnSubGroupById(int i) {
    for (auto& b : listScreen.btnsReselectsSubGroup)
        if (BtnsReselectSubGroup* s = b.Get()) s->DeSelectThisBtn();
    if (i >= 0 && i < static_cast<int>(listScreen.btnsReselectsSubGroup.size()))
        if (BtnsReselectSubGroup* s = listScreen.btnsReselectsSubGroup[i].Get()) s->SelectThisBtn();
}

void PanelsAndBtns::ClearMainList() {
    // With no cards there is nothing to destroy, and the scroll position is left as it is.
    if (CurrentListModData.empty()) return;
    // Back to the top: the content (the first card's parent) goes to vertical position 0.
    for (auto& card : CurrentListModData) {
        engine::GameObject* c = card.Get();
        if (!c || !c->Parent()) continue;
        if (auto* content = c->Parent()->GetComponent<engine::ui::RectTransform>()) {
            engine::Vec2 p = content->AnchoredPosition();
            content->SetAnchoredPosition({p.x, 0});
        }
        // One live card with a parent is enough to reach the content; entries already destroyed
        // are passed over until one is found.
        break;
    }
    // Immediate destruction matters because callers build the next list right after this, and old
    // cards would otherwise still sit under the same content.
    for (auto& card : CurrentListModData)
        if (engine::GameObject* c = card.Get()) c->DestroyImmediate();
    CurrentListModData.clear();
}

// Reopens the list by replaying the stored subgroup, so the same group and filter are applied
// again. The cards are built anew, which also picks up favourites changed on a detail page.
void PanelsAndBtns::BtnBack() {
    SetUiScaleMatch(MATCH_LISTS);
    SetActivePanelById(LIST_PANEL);
    ClearMainList();
    OnSubGroupClicked(IDCurrentSubGroup);
}

void PanelsAndBtns::OnMenuClicked() {
    engine::Ref<PanelsAndBtns> self(this);
    // The hook returns false to hold the menu back and keeps the callback for later. The callback
    // enters this method again and so asks the hook again; the menu opens only once the hook
    // returns true.
    if (askBeforeMenu && !askBeforeMenu([self] {
            if (self) self->OnMenuClicked();
        }))
        return;
    Show(screenFrame.btnMenu, false);
    SetActivePanelById(MENU_PANEL);
}

void PanelsAndBtns::OnBackFromServers() {
    SetUiScaleMatch(MATCH_LISTS);
    Show(serversScreen.serverDescription, false);
}

// Returns a copy, empty when there is no controller or the group has no list, so callers need no
// null check.
ItemList PanelsAndBtns::GetCurrentContentList() const {
    SceneController* controller = controllers.sceneController.Get();
    if (!controller) return {};
    const ItemList* list = controller->WitchListNeedById(IDCurrentGroup);
    return list ? *list : ItemList{};
}

NameList PanelsAndBtns::GetSubGroupNamesById(int group) const {
    SceneController* controller = controllers.sceneController.Get();
    if (!controller) return {};
    const NameList* names = SubGroupNamesForGroup(controller->Items, group);
    return names ? *names : NameList{};
}

// Applies the same filter as OnSubGroupClicked to the stored ids, but without the exception that
// click makes for wallpapers.
ItemList PanelsAndBtns::GetCurrentSubCategoryContentList() const {
    SceneController* controller = controllers.sceneController.Get();
    if (!controller) return {};
    return FilterBySubGroup(GetCurrentContentList(), IDCurrentSubGroup, SubGroupNamesForGroup(controller->Items, IDCurrentGroup));
}


void PanelsAndBtns::SetUiScaleMatch(float match) {
    if (engine::ui::CanvasScaler* s = screenFrame.canvasScaler.Get()) s->SetMatchWidthOrHeight(match);
}

float PanelsAndBtns::UiScaleMatch() const {
    engine::ui::CanvasScaler* s = screenFrame.canvasScaler.Get();
    return s ? s->MatchWidthOrHeight() : 0;
}

// Goes by each panel's own active flag, the one SetActivePanelById sets, so a hidden parent does
// not change the answer. The first active panel wins.
int PanelsAndBtns::ShownPanel() const {
    for (size_t i = 0; i < screenFrame.panelsById.size(); ++i)
        if (engine::GameObject* p = screenFrame.panelsById[i].Get(); p && p->ActiveSelf()) return static_cast<int>(i);
    return -1;
}

void PanelsAndBtns::SetListTop(float upperOffset) {
    _listTop = upperOffset;
    ApplyListTops();
}

void PanelsAndBtns::SetSuggestionsBottom(float units) {
    // An unchanged value returns early, so repeated calls cost no new layout.
    if (units == _suggestionsBottom) return;
    _suggestionsBottom = units;
    ApplyListTops();
}

void PanelsAndBtns::ApplyListTops() {
    // Moves only the upper edge; the horizontal offset is read back and kept.
    auto place = [](engine::ui::ScrollRect* list, float upper) {
        if (!list) return;
        auto* rect = list->Owner().GetComponent<engine::ui::RectTransform>();
        rect->SetOffsetMax({rect->OffsetMax().x, upper});
    };
    const float under = -_suggestionsBottom;  // offsets grow downwards as negative numbers
    // The lower of the two edges wins. With a list top of -200 and suggestions reaching down 300,
    // min(-200, -300) puts the list at -300; once the suggestions are back at 0, it returns to
    // -200.
    place(listScreen.scrollRectModsMaps.Get(), std::min(_listTop, under));
    if (engine::ui::ScrollRect* skins = listScreen.scrollRectSkins.Get()) {
        // The skins list's own top is read once, before the first placement overwrites it. Read
        // again later, a pushed-down value would become the base and the list could not move back
        // up.
        if (!_skinsListTop) _skinsListTop = skins->Owner().GetComponent<engine::ui::RectTransform>()->OffsetMax().y;
        place(skins, std::min(*_skinsListTop, under));
    }
}

ListContext PanelsAndBtns::CurrentListContext() const {
    ListContext c;
    if (engine::ui::Text* title = listScreen.textTitleGroup.Get()) c.groupTitle = title->GetText();
    // The wallpapers list ignores the subgroup.
    c.subGroup = IDCurrentGroup == groups::WALLPAPERS ? subgroups::ALL : IDCurrentSubGroup;
    // A subgroup without a button leaves the label empty, and the list messages then name the
    // group instead.
    if (c.subGroup >= 0 && c.subGroup < static_cast<int>(listScreen.btnsReselectsSubGroup.size()))
        if (BtnsReselectSubGroup* b = listScreen.btnsReselectsSubGroup[c.subGroup].Get()) c.subGroupLabel = b->Label();
    if (engine::ui::InputField* field = searchBar.inputFieldSearch.Get()) c.searchText = field->GetText();
    return c;
}

void PanelsAndBtns::UpdateSearchPlaceholder() {
    if (engine::ui::Text* t = searchBar.textSearchPlaceholder.Get()) t->SetText(SearchPlaceholderText(CurrentListContext()));
}

void PanelsAndBtns::ShowGroupTitle(int group) {
    const auto& titles = screenFrame.textAllGroup;
    engine::ui::Text* title = listScreen.textTitleGroup.Get();
    // A group without a title entry keeps the text already shown.
    if (title && group >= 0 && group < static_cast<int>(titles.size()) && titles[group]) title->SetText(titles[group]->GetText());
}

void PanelsAndBtns::OnGroupClicked(int x) {
    // Stored before anything else, because the subgroup press below reads it to choose the list.
    IDCurrentGroup = x;
    engine::Log::Info("Group {} selected", x);

    // Every group change frees the shown icons; cards that come back load them again.
    TextureCache::ReleaseAll();

    if (groups::HasSubGroups(x)) {
        Show(listScreen.scrollRectSubGroups, true);
        SetListTop(LIST_TOP_WITH_SUBGROUPS);
        // A first word only: UpdateSearchPlaceholder writes the fuller text when a subgroup is
        // clicked, as the press below does.
        if (const char* placeholder = SearchPlaceholder(x))
            if (engine::ui::Text* t = searchBar.textSearchPlaceholder.Get()) t->SetText(placeholder);
        ScrollTo(listScreen.scrollRectModsMaps, {1, 1});
        ScrollTo(listScreen.scrollRectSkins, {1, 1});
        ScrollTo(listScreen.scrollRectSubGroups, {0, 0});
        SetActivePanelById(LIST_PANEL);
        // Has to precede the subgroup press, whose placeholder text is built from this title; in
        // the other order it would name the previous group.
        ShowGroupTitle(x);
        SetActiveSelectBtnGroupById(x);
        // Pressing the first button runs the same path as a tap: it resets a subgroup id left over
        // from the previous group to 0 and builds the unfiltered list.
        if (!listScreen.btnsReselectsSubGroup.empty())
            if (BtnsReselectSubGroup* first = listScreen.btnsReselectsSubGroup[0].Get(); first && first->thisButton)
                first->thisButton->Invoke();
        // Subgroup 0 needs none of the named buttons, so the previous group's can be replaced
        // after the press.
        RebuildSubGroupButtons(x);
        return;
    }
    switch (x) {
    case groups::WALLPAPERS:
        ShowGroupTitle(x);
        // Needed here because this case calls the builder directly and does not pass through
        // OnSubGroupClicked, which clears the cards for the other lists. The stored subgroup id is
        // not reset either; CurrentListContext reports "all" for this group.
        ClearMainList();
        ScrollTo(listScreen.scrollRectModsMaps, {1, 1});
        Show(serversScreen.serverDescription, false);
        SetActivePanelById(LIST_PANEL);
        SetActiveSelectBtnGroupById(groups::FREE_ICONS);  // the wallpapers screen marks button 5
        if (SceneController* controller = controllers.sceneController.Get())
            if (const ItemList* list = controller->WitchListNeedById(groups::WALLPAPERS)) controller->InitListAll(*list, false, true);
        Show(listScreen.scrollRectSubGroups, false);
        // With the subgroup bar hidden, the list takes the top meant for a screen without it.
        SetListTop(LIST_TOP_WITHOUT_SUBGROUPS);
        break;
    case groups::SERVERS:
        ScrollTo(serversScreen.scrollRectServers, {1, 1});
        Show(serversScreen.serverDescription, false);
        SetActivePanelById(panels::SERVERS);
        SetActiveSelectBtnGroupById(groups::SERVERS);
        // Hooks like this one are optional and run after their panel has been made active.
        if (serversInitList) serversInitList();
        break;
    case groups::SKIN_MAKER:
        SetActivePanelById(panels::SKIN_MAKER);
        if (skinMakerInit) skinMakerInit();
        break;
    case groups::ADDONS:
        ClearMainList();
        SetActivePanelById(panels::ADDONS);
        break;
    case groups::COMMANDS:
        SetActivePanelById(panels::COMMANDS);
        if (commandsPanelInit) commandsPanelInit();
        break;
    case groups::NICKNAMES: SetActivePanelById(panels::NICKNAMES); break;
    case groups::HELP:
        SetActivePanelById(panels::HELP);
        if (faqPanelInit) faqPanelInit();
        break;
    default: break;  // group 5: only the icons are freed
    }
}

void PanelsAndBtns::RebuildSubGroupButtons(int group) {
    // Removes from the back until only the fixed buttons remain, so their indices never change.
    while (listScreen.btnsReselectsSubGroup.size() > subgroups::FIRST_NAMED) {
        if (BtnsReselectSubGroup* b = listScreen.btnsReselectsSubGroup.back().Get()) b->Owner().DestroyImmediate();
        listScreen.btnsReselectsSubGroup.pop_back();
    }
    if (!listScreen.subGroupButtonTemplate || listScreen.btnsReselectsSubGroup.empty() || !listScreen.btnsReselectsSubGroup[0]) return;
    // New buttons go under the first fixed button's parent, which places them in the same bar.
    engine::GameObject* parent = listScreen.btnsReselectsSubGroup[0]->Owner().Parent();
    if (!parent) return;
    const NameList names = GetSubGroupNamesById(group);
    for (size_t k = 0; k < names.size(); ++k) {
        BtnsReselectSubGroup& button = listScreen.subGroupButtonTemplate(*parent);
        listScreen.btnsReselectsSubGroup.emplace_back(&button);
        button.SetNameSubgroup(names[k]);
        button.DeSelectThisBtn();
        // Ids continue after the fixed buttons: with FIRST_NAMED at 3, names[0] gets 3 and
        // names[2] gets 5. They match the positions in btnsReselectsSubGroup, which selection and
        // label lookup use as index.
        SetListenerToBtnSubGroup(button, static_cast<int>(k) + subgroups::FIRST_NAMED);
    }
}

// SetThisButton comes first because the listener is attached through thisButton; without one, the
// button gets no listener.
void PanelsAndBtns::SetListenerToBtnSubGroup(BtnsReselectSubGroup& button, int subGroup) {
    button.SetThisButton();
    engine::Ref<PanelsAndBtns> self(this);
    if (engine::ui::Button* b = button.thisButton.Get()) b->AddListener([self, subGroup] { self->OnSubGroupClicked(subGroup); });
}

void PanelsAndBtns::OnSubGroupClicked(int x) {
    // Stored first, since the placeholder update below reads it through CurrentListContext.
    IDCurrentSubGroup = x;
    ClearMainList();
    SetActiveSelectBtnSubGroupById(x);
    UpdateSearchPlaceholder();
    SceneController* controller = controllers.sceneController.Get();
    if (!controller) return;
    const ItemList* found = controller->WitchListNeedById(IDCurrentGroup);
    // A group without a list still goes on to the builder with an empty one.
    const ItemList list = found ? *found : ItemList{};
    if (IDCurrentGroup == groups::WALLPAPERS) {
        controller->InitListAll(list, false, true);  // wallpapers are never filtered
        return;
    }
    // The second argument is true only for skins; the wallpapers call above sets the third
    // instead.
    controller->InitListAll(FilterBySubGroup(list, x, SubGroupNamesForGroup(controller->Items, IDCurrentGroup)),
                            IDCurrentGroup == groups::SKINS, false);
}

}  // namespace app
