/*
 * Connects the screens to the objects that drive them in three steps. BuildScreens fills the panel
 * frames and collects pointers to the results in a ScreensScene. WireLists gives the
 * SceneController its scroll views, card builders and card queries, and WireNavigation copies the
 * pointers into PanelsAndBtns as references before activating it. BuildScreens leaves the servers
 * controls and the Actions member at their defaults, so these have to be filled in before
 * WireNavigation reads them.
 */
#include "app/scene/ScreensWiring.h"

#include "app/browse/AnyObjSafeArea.h"
#include "app/browse/BtnReselectGroup.h"
#include "app/browse/BtnsReselectSubGroup.h"
#include "app/browse/ButtonBlocker.h"
#include "app/browse/ButtonMenuStateSwitch.h"
#include "app/browse/ListEmptyState.h"
#include "app/browse/LoadingScreenSource.h"
#include "app/browse/PanelsAndBtns.h"
#include "app/browse/ScalerMatchController.h"
#include "app/browse/SceneController.h"
#include "app/browse/SeedLine.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/ModAllData.h"
#include "app/look/Theme.h"
#include "app/look/ThemeWidgets.h"
#include "app/scene/SkinDetailModel.h"
#include "app/scene/SkinMakerScreen.h"
#include "app/servers/ServersController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiObject.h"

namespace app::scene {
namespace {

namespace ui = engine::ui;
using engine::GameObject;

// Deduces the type from the pointer, which keeps the assignments and braced lists below free of
// type names.
template <typename T>
engine::Ref<T> RefTo(T* p) {
    return engine::Ref<T>(p);
}

}  // namespace

ScreensScene BuildScreens(GameObject& canvas, const PanelFrames& frames) {
    ScreensScene out;
    out.GroupButtons = BuildMenuContent(PanelContent(frames, MENU_PANEL));
    out.List = BuildListContent(PanelContent(frames, panels::LIST));
    out.Details = BuildDetailPages(PanelContent(frames, panels::DETAIL), PanelContent(frames, panels::SKIN_DETAIL));
    // The skin maker also gets the canvas's scaler, so the canvas object must already carry its
    // CanvasScaler when the screens are built.
    out.SkinMaker = &BuildSkinMakerScreen(PanelContent(frames, panels::SKIN_MAKER), canvas.GetComponent<ui::CanvasScaler>());
    BuildPlaceholderContent(PanelContent(frames, panels::RANDOMIZER), "\u2684", "Random skins to start from.");

    // Detail pages and the randomizer prefer matching the height; every screen they lead
    // to (a list, the menu, the skin maker) the width.
    for (int panel : {panels::DETAIL, panels::SKIN_DETAIL, panels::RANDOMIZER}) {
        auto& match = frames[panel].Panel->AddComponent<ScalerMatchController>();
        match.match = PanelsAndBtns::MATCH_DETAILS;
        match.leaveMatch = PanelsAndBtns::MATCH_LISTS;
    }
    frames[MENU_PANEL].Panel->AddComponent<ButtonMenuStateSwitch>().actionOnEnable = ActionType::Disable;

    // The menu button sits in the title bar's right end, over whichever panel shows.
    GameObject& chrome = ui::CreateStretched(canvas, "Chrome");
    chrome.AddComponent<AnyObjSafeArea>();
    ui::Button& menu = theme::MakeIconButton(chrome, "BtnMenu", "\u2302", theme::space::ICON_BUTTON);
    auto& r = *menu.Owner().GetComponent<ui::RectTransform>();
    r.SetAnchors({1, 1}, {1, 1});
    r.SetPivot({1, 0.5f});
    // With the pivot at the right edge's middle, the button ends L units inside the right edge and
    // is centred on the title bar's height.
    r.SetAnchoredPosition({-theme::space::L, -theme::space::TITLE_BAR_HEIGHT / 2});
    menu.Owner().AddComponent<ButtonBlocker>();
    out.BtnMenu = &menu;
    return out;
}

// Both scroll views must exist and have their content set, because they are dereferenced here to
// find the parents for new cards.
void WireLists(SceneController& controller, const ListScreen& list) {
    controller.scrollViewModsMaps = RefTo(list.ListModsMaps);
    controller.scrollViewSkins = RefTo(list.ListSkins);
    controller.parentCloneMod = RefTo(&list.ListModsMaps->Content()->Owner());
    controller.parentCloneSkins = RefTo(&list.ListSkins->Content()->Owner());
    using Build = ModAllData& (*)(GameObject&);
    // Adapts a card builder to the controller's template signature: the item argument is ignored
    // and the card's owning object is returned. The explicit reference return type matters, since
    // a deduced one would try to return the GameObject by value.
    auto from = [](Build build) {
        return [build](GameObject& parent, ModContentData&) -> GameObject& { return build(parent).Owner(); };
    };
    controller.modMapCardTemplate = from(cards::BuildModCard);
    controller.skinCardTemplate = from(cards::BuildSkinCard);
    controller.wallpaperCardTemplate = from(cards::BuildWallpaperCard);
    controller.recommendationCardTemplate = from(cards::BuildRecommendationCard);

    // Turns object references into cards, dropping those that are gone or carry no ModAllData. Of
    // three objects, one destroyed and one without the component, a single card comes back, so
    // positions in the result need not match the input.
    auto cardsOf = [](const std::vector<engine::Ref<GameObject>>& objects) {
        std::vector<IconCard*> shown;
        for (const auto& o : objects)
            if (GameObject* g = o.Get())
                if (auto* card = g->GetComponent<ModAllData>()) shown.push_back(card);
        return shown;
    };
    // Both queries read PanelsAndBtns::Default when called, not now, so they can be set before the
    // navigation exists. Until then the group id is -1 and the card list is empty.
    controller.ShownCards.CurrentGroupId = [] { return PanelsAndBtns::Default ? PanelsAndBtns::Default->IDCurrentGroup : -1; };
    controller.ShownCards.MainListCards = [cardsOf] {
        return PanelsAndBtns::Default ? cardsOf(PanelsAndBtns::Default->CurrentListModData) : std::vector<IconCard*>{};
    };
}

namespace {

// Gathers the references that belong to the frame around the screens. Panels are added in frame
// order and group buttons and titles in group id order, so a position in those lists serves as the
// id.
ScreenFrameRefs FrameRefs(GameObject& holder, GameObject& canvas, const PanelFrames& frames, const ScreensScene& screens) {
    ScreenFrameRefs refs;
    for (const PanelFrame& f : frames) {
        refs.panelsById.emplace_back(f.Panel);
        // Frames without a back button are skipped, so an index into btnsBack is not a panel id.
        if (f.Back) {
            refs.btnsBack.emplace_back(f.Back);
            f.Back->Owner().AddComponent<ButtonBlocker>();
        }
    }
    for (int id = 0; id < GROUP_COUNT; ++id) {
        refs.btnsReselectsGroup.emplace_back(screens.GroupButtons[id]);
        // The titles are parented to the navigation's holder, which must therefore exist before
        // this is called.
        GameObject& title = ui::CreateUiObject(holder, "Title" + std::to_string(id));
        auto& text = title.AddComponent<ui::Text>();  // textAllGroup: titles, not drawn (no canvas above)
        text.SetText(GROUP_LABELS[id]);
        refs.textAllGroup.emplace_back(&text);
    }
    refs.btnMenu = RefTo(screens.BtnMenu);
    refs.canvasScaler = RefTo(canvas.GetComponent<ui::CanvasScaler>());
    return refs;
}

// Reads the title from the list panel's frame and the remaining references from the ListScreen.
// The subgroup template makes its button with an empty label, so the text has to be set by whoever
// creates one.
ListScreenRefs ListRefs(const PanelFrames& frames, const ListScreen& list) {
    ListScreenRefs refs;
    refs.textTitleGroup = RefTo(frames[panels::LIST].Title);
    for (BtnsReselectSubGroup* b : list.FixedSubGroups) refs.btnsReselectsSubGroup.emplace_back(b);
    refs.subGroupButtonTemplate = [](GameObject& parent) -> BtnsReselectSubGroup& { return MakeSubGroupButton(parent, ""); };
    refs.scrollRectModsMaps = RefTo(list.ListModsMaps);
    refs.scrollRectSkins = RefTo(list.ListSkins);
    refs.scrollRectSubGroups = RefTo(list.SubGroupBar);
    return refs;
}

// The background button and the cross are filled in by BuildSearchExtras, which must have run on
// this ListScreen first; otherwise null pointers are wrapped here.
SearchBarRefs SearchRefs(const ListScreen& list) {
    SearchBarRefs refs;
    refs.btnOpenSearch = RefTo(list.BtnOpenSearch);
    refs.btnCancelSearch = RefTo(list.BtnCancelSearch);
    refs.searchBackground = RefTo(list.SearchBackground);
    refs.inputFieldSearch = RefTo(list.InputFieldSearch);
    refs.textSearchPlaceholder = RefTo(list.SearchPlaceholder);
    refs.bgForInputFieldSearch = RefTo(list.BtnSearchBackground);
    refs.searchCrossButton = RefTo(list.BtnCrossSearch);
    return refs;
}

}  // namespace

// Copies out of `screens` by value, so a pointer changed in the ScreensScene afterwards does not
// reach the navigation.
PanelsAndBtns& WireNavigation(GameObject& systems, GameObject& canvas, const PanelFrames& frames, const ScreensScene& screens,
                              SceneController& controller, ServersController& servers, LoadingScreenSource& busy) {
    // Built inactive: it wires itself when created, so every reference is set first.
    GameObject& holder = systems.CreateChild("PanelsAndBtns", false);
    auto& nav = holder.AddComponent<PanelsAndBtns>();
    nav.screenFrame = FrameRefs(holder, canvas, frames, screens);
    nav.listScreen = ListRefs(frames, screens.List);
    nav.searchBar = SearchRefs(screens.List);
    nav.serversScreen = {RefTo(screens.BtnBackServers), RefTo(screens.ServerDescription), RefTo(screens.ServersList)};
    // The whole struct is assigned first and the recommendations scroll view set after it; in the
    // other order the assignment would overwrite that field.
    nav.detailPages = screens.Actions.DetailPages;
    nav.detailPages.skinsScrollRectRecomendation = RefTo(screens.Details.Recommendations);
    nav.downloadQuestion = screens.Actions.DownloadQuestion;
    nav.randomizerScreen = screens.Actions.RandomizerScreen;
    nav.controllers = {RefTo(&controller), RefTo(&servers), RefTo(&busy)};

    engine::Ref<PanelsAndBtns> navRef(&nav);
    // The seed line and the empty-list line are both optional, and each gets its way back to the
    // navigation before the holder is activated.
    if (SeedLine* seed = nav.detailPages.seedLine.Get()) seed->navigation = navRef;
    if (ListEmptyState* empty = screens.List.EmptyState) empty->navigation = navRef;
    WireDetailPages(controller, screens.Details);
    // The model needs the preview's parent as its area, so nothing is built when there is no
    // preview or it has no parent.
    if (engine::GameObject* area = screens.Details.SkinPreview ? screens.Details.SkinPreview->Owner().Parent() : nullptr)
        BuildSkinDetailModel(*area, controller, *screens.Details.SkinPreview);
    // The callback keeps a reference it checks on each call, so a scale request after the
    // navigation is gone does nothing.
    controller.setUiScaleMatch = [navRef](float match) {
        if (PanelsAndBtns* n = navRef.Get()) n->SetUiScaleMatch(match);
    };
    // Has to stay after all the assignments above, because activation is what starts the wiring
    // that reads them.
    holder.SetActive(true);
    return nav;
}

}  // namespace app::scene
