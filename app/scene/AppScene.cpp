/*
 * Assembles the app's whole object tree in one pass and connects its parts. Services and the
 * download and server controllers come first, then the canvas with its panels and overlays, then
 * SceneController, which receives references to them, and then the navigation, which takes over
 * the controls gathered in the screens structure. Later steps hang hooks on the navigation and
 * join the skin maker's two halves, so the order of calls matters throughout. When an automation
 * driver is present, probes and commands are registered at the end on the finished scene.
 */
#include "app/scene/AppScene.h"

#include "app/addonmaker/AddonsScreenBuilder.h"
#include "app/addonmaker/AddonsScreenController.h"
#include "app/browse/AnyObjSafeArea.h"
#include "app/browse/DescriptionImageBuilder.h"
#include "app/browse/ListEmptyState.h"
#include "app/browse/ListProbe.h"
#include "app/browse/LoadingScreen.h"
#include "app/browse/LoadingScreenSource.h"
#include "app/browse/NavigationProbe.h"
#include "app/browse/PanelsAndBtns.h"
#include "app/browse/SceneController.h"
#include "app/browse/SearchProbes.h"
#include "app/browse/SearchPromtPanel.h"
#include "app/catalog/CatalogProbe.h"
#include "app/catalog/Favorites.h"
#include "app/help/FaqPanelController.h"
#include "app/help/HelpScreens.h"
#include "app/look/LoadingAnimation.h"
#include "app/names/NamesScreens.h"
#include "app/remote/Downloader.h"
#include "app/scene/ActionsScreen.h"
#include "app/scene/AppKeys.h"
#include "app/scene/AppServices.h"
#include "app/scene/CatalogRetry.h"
#include "app/scene/DetailCarousel.h"
#include "app/scene/DetailSideBySide.h"
#include "app/scene/EditFoundSkins.h"
#include "app/scene/OfflineBanner.h"
#include "app/scene/PanelFrame.h"
#include "app/scene/SceneValues.h"
#include "app/scene/ScreensWiring.h"
#include "app/scene/SearchAutomation.h"
#include "app/scene/SkinDetailModel.h"
#include "app/scene/SkinImportWay.h"
#include "app/scene/SkinMakerAutomation.h"
#include "app/scene/SkinMakerJoin.h"
#include "app/scene/WindowTitle.h"
#include "app/servers/ServersController.h"
#include "app/servers/ServersScreen.h"
#include "app/skinmaker/editor/PanelSkinMakerController.h"
#include "app/yourskins/SavedSkinsBuilder.h"
#include "app/yourskins/SavedSkinsController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/host/AutomationDriver.h"
#include "engine/host/SceneRegistry.h"
#include "engine/host/window/UiAutomation.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/UiSystem.h"

#include <string>

namespace app {
namespace {

using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;
namespace colors = scene::colors;

// Images let touches through unless the caller asks otherwise; the covering layers pass true so
// that nothing beneath them can be tapped.
ui::Image& AddImage(GameObject& o, engine::Color color, bool raycast = false) {
    auto& image = o.AddComponent<ui::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(raycast);
    return image;
}

// The label stretches over its parent, so the alignment places the text within the whole parent.
// It takes no touches itself and leaves them to what lies behind it.
ui::Text& AddLabel(GameObject& parent, const std::string& name, const std::string& text, float size,
                   ui::TextAnchor alignment = ui::TextAnchor::MiddleCenter) {
    GameObject& o = ui::CreateStretched(parent, name);
    auto& label = o.AddComponent<ui::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(alignment);
    label.SetColor(colors::TEXT);
    label.SetRaycastTarget(false);
    return label;
}

// Builds the start-up cover with its title, progress bar and spinner, and returns the component
// through screenOut because the scene controller needs it later. The background takes touches, so
// the screens beneath can't be used while it is up.
void BuildLoadingScreen(GameObject& canvas, LoadingScreen*& screenOut) {
    GameObject& screen = ui::CreateStretched(canvas, "LoadingScreen");
    AddImage(screen, colors::LOADING_BACKGROUND, true);
    AddLabel(screen, "Logo", "Blockshelf", 110).SetBold(true);

    GameObject& bar = ui::CreateUiObject(screen, "ProgressBar");
    auto& barRect = *bar.GetComponent<ui::RectTransform>();
    barRect.SetSizeDelta({760, 44});
    barRect.SetAnchoredPosition({0, -260});
    AddImage(bar, colors::BAR_BACK);
    GameObject& fill = ui::CreateStretched(bar, "Fill");
    auto& fillImage = AddImage(fill, colors::BAR_FILL);
    // Progress shows through the fill amount, not through the object's width: 0 draws nothing, 0.5
    // the half of the bar, 1 all of it. LoadingScreen gets this image as its imageFilledProgress
    // below.
    fillImage.SetType(ui::ImageType::Filled);
    fillImage.SetFillMethod(ui::FillMethod::Horizontal);
    fillImage.SetFillAmount(0);

    GameObject& spinner = ui::CreateUiObject(screen, "Spinner");
    auto& spinRect = *spinner.GetComponent<ui::RectTransform>();
    spinRect.SetSizeDelta({120, 120});
    spinRect.SetAnchoredPosition({0, -420});
    AddImage(spinner, colors::BAR_FILL);
    spinner.AddComponent<LoadingAnimation>().animationTarget = engine::Ref<GameObject>(&spinner);

    auto& component = screen.AddComponent<LoadingScreen>();
    component.imageFilledProgress = engine::Ref<ui::Image>(&fillImage);
    screenOut = &component;
}

// Builds the dimmed waiting layer and returns its LoadingScreenSource, which is shared by the
// scene controller, the item actions and the navigation. It starts inactive, so it neither shows
// nor takes touches until something activates it.
LoadingScreenSource& BuildBusyIndicator(GameObject& canvas) {
    GameObject& busy = ui::CreateStretched(canvas, "BusyIndicator");
    busy.SetActive(false);
    AddImage(busy, {0, 0, 0, 0.6f}, true);
    GameObject& sliderObject = ui::CreateUiObject(busy, "Slider");
    auto& rect = *sliderObject.GetComponent<ui::RectTransform>();
    rect.SetSizeDelta({700, 40});
    AddImage(sliderObject, colors::BAR_BACK);
    GameObject& fill = ui::CreateStretched(sliderObject, "Fill");
    AddImage(fill, colors::BAR_FILL);
    auto& slider = sliderObject.AddComponent<ui::Slider>();
    slider.SetFillRect(fill.GetComponent<ui::RectTransform>());
    // The slider serves as a progress bar here, so the user must not be able to drag it.
    slider.SetInteractable(false);
    AddLabel(busy, "Label", "Loading…", 48).Owner().GetComponent<ui::RectTransform>()->SetAnchoredPosition({0, 100});
    auto& source = busy.AddComponent<LoadingScreenSource>();
    source.loadingSlider = engine::Ref<ui::Slider>(&slider);
    return source;
}

}  // namespace

void BuildAppScene(engine::SceneContext& context) {
    engine::Runtime& runtime = context.runtime;
    GameObject& app = runtime.GetScene().Root().CreateChild("App");
    // Sits on the parent of everything built below. AppServices resets the storage access when it
    // is destroyed and counts on its children, the downloader among them, being gone by then;
    // moving it beneath or beside them would break that order.
    app.AddComponent<AppServices>();

    // Controllers first: components are created in this order.
    GameObject& systems = app.CreateChild("Systems");
    auto& downloader = systems.CreateChild("Downloader").AddComponent<Downloader>();
    auto& servers = systems.CreateChild("ServersController").AddComponent<ServersController>();

    GameObject& canvas = ui::CreateCanvas(app, "Canvas", scene::MATCH_LISTS);
    // A landscape window keeps the portrait column's height and gains width.
    canvas.GetComponent<ui::CanvasScaler>()->LandscapeMatch = 1;
    // Created before the other canvas children, so that they lie over it.
    AddImage(ui::CreateStretched(canvas, "Background"), colors::BACKGROUND);
    GameObject& panels = ui::CreateStretched(canvas, "Panels");
    panels.AddComponent<AnyObjSafeArea>();
    scene::PanelFrames frames{};
    // The index is the panel's number, which the panels constants and the "navigate" command use
    // too. All frames exist before any content is built, so the steps below can fill them in
    // whatever order their own needs dictate.
    for (int i = 0; i < scene::PANEL_COUNT; ++i) frames[i] = scene::BuildPanelFrame(panels, i);
    scene::ScreensScene screens = scene::BuildScreens(canvas, frames);
    scene::BuildQuestionPanels(canvas);
    auto& addons = BuildAddonsContent(scene::PanelContent(frames, panels::ADDONS), context);
    LoadingScreenSource& busy = BuildBusyIndicator(canvas);
    // Created after the panels so that it covers them. The controller gets it as
    // noClickBeforeLoadContent, and BuildCatalogRetry builds on the same object.
    GameObject& blocker = ui::CreateStretched(canvas, "NoClickBeforeLoadContent");
    AddImage(blocker, colors::CLEAR, true);  // transparent, but takes every touch
    LoadingScreen* loadingScreen = nullptr;
    BuildLoadingScreen(canvas, loadingScreen);

    // Created only now because its references point at objects built above: the loading screen,
    // the busy layer, the add-ons controller and the blocker.
    auto& controller = systems.CreateChild("SceneController").AddComponent<SceneController>();
    controller.loadingScreen = engine::Ref<LoadingScreen>(loadingScreen);
    controller.loadingScreenSource = engine::Ref<LoadingScreenSource>(&busy);
    controller.downloader = engine::Ref<Downloader>(&downloader);
    controller.serversController = engine::Ref<ServersController>(&servers);
    controller.addonsScreenController = engine::Ref<AddonsScreenController>(&addons);
    controller.noClickBeforeLoadContent = engine::Ref<GameObject>(&blocker);
    controller.stringNamesDirectoryForExists = scene::FolderNamesForExists(runtime.Config());
    // Must be set before BuildNicknamesContent further down, which is given the names out of this
    // field.
    controller.allNamesJson = scene::NamesJsonFromConfiguration(runtime.Config());
    BuildCatalogRetry(blocker, controller);
    for (int listPanel : {panels::LIST, panels::SERVERS}) BuildOfflineBanner(*frames[listPanel].Panel, controller);
    scene::WireLists(controller, screens.List);
    // Before the navigation, which wires the page's back button when it is created.
    const ServersScreen serversPage = BuildServersContent(scene::PanelContent(frames, panels::SERVERS), context, servers);
    // The servers page is built separately from the other screens, so its controls are copied into
    // the structure from which the navigation is wired.
    screens.ServersList = serversPage.List;
    screens.ServerDescription = serversPage.Description;
    screens.BtnBackServers = serversPage.BtnBackServers;
    screens.Actions = scene::BuildActions(canvas, frames, controller, busy);
    // Whatever the navigation is to take from screens has to be filled in by this call, including
    // the servers controls and the actions added just above. The hooks, the skin maker wiring and
    // the keys below all need the navigation it returns.
    PanelsAndBtns& navigation = scene::WireNavigation(systems, canvas, frames, screens, controller, servers, busy);
    DescriptionImageBuilder& carousel = scene::BuildDetailCarousel(scene::PanelContent(frames, panels::DETAIL));
    scene::PlaceDetailSideBySide(scene::PanelContent(frames, panels::DETAIL));
    scene::WireDetailCarousel(controller, carousel);

    // Toasts of the platform back end, drawn by the interface over everything.
    engine::Scene* scenePtr = &runtime.GetScene();
    // The function asks the platform's queue anew at each call, using the scene's clock, so it
    // returns just the toasts active at that moment. It hands over their texts only.
    engine::ui::UiSystem::Of(runtime.GetScene()).ToastSource = [scenePtr] {
        std::vector<std::string> texts;
        for (auto& toast : engine::Platform::Current().ToastQueue().Active(scenePtr->Clock().Time())) texts.push_back(toast.Text);
        return texts;
    };

    GameObject& helpContent = scene::PanelContent(frames, panels::HELP);
    GameObject& commandsContent = scene::PanelContent(frames, panels::COMMANDS);
    BuildHelpPagesContent(helpContent, commandsContent, context);
    BuildNicknamesContent(scene::PanelContent(frames, panels::NICKNAMES), context, controller.allNamesJson.names);
    // The same downloader the scene controller uses, not a second one.
    servers.downloader = engine::Ref<Downloader>(&downloader);
    // Pages that rebuild their entries each time they open.
    navigation.faqPanelInit = [c = engine::Ref<FaqPanelController>(helpContent.GetComponent<FaqPanelController>())] {
        // The controller is looked up on the page's content, so the help pages must have been
        // built before this line. The hook holds a checked reference and does nothing if there is
        // no controller behind it.
        if (c) c->InitNewListFaq();
    };
    navigation.commandsPanelInit = [c = engine::Ref<FaqPanelController>(commandsContent.GetComponent<FaqPanelController>())] {
        if (c) c->InitNewListFaq();
    };
    navigation.serversInitList = [c = engine::Ref<ServersController>(&servers)] {
        if (c) c->InitListAll();
    };
    // The skin maker: the editor, then the saved skins over it (their dialogs lie over
    // the model), joined through the saved half's hooks.
    GameObject& skinMakerContent = scene::PanelContent(frames, panels::SKIN_MAKER);
    // Not finding the child is fine; there is then nothing to hide.
    if (GameObject* home = skinMakerContent.FindChild("SkinsHome")) home->SetActive(false);  // the saved list is the start view
    auto& savedSkins = BuildSavedSkinsContent(skinMakerContent, &context);
    scene::JoinSkinMakerHalves(*screens.SkinMaker, savedSkins, context.automation);
    scene::PlaceRandomizerEntry(savedSkins, navigation);
    // Each run of the hook goes back to the saved list, so the panel does not open on whatever
    // view was left last.
    navigation.skinMakerInit = [c = engine::Ref<SavedSkinsController>(&savedSkins)] {
        if (c) c->ShowSavedList();
    };
    scene::WireSkinMakerWaysInAndOut(savedSkins, navigation);
    scene::WireSkinImport(*screens.SkinMaker, savedSkins, navigation, context.automation);
    // Read from the navigation at this moment, so it can't move above WireNavigation, and a later
    // change of skinsAlbum would need to be passed on as well.
    savedSkins.exportAlbum = navigation.skinsAlbum;
    scene::WireEditFoundSkins(canvas, *screens.SkinMaker, savedSkins, navigation);
    scene::WireWindowTitle(navigation, savedSkins);
    // The marks are found by path a single time, in this call. A control created after it would
    // get no mark, and Escape would never press it.
    scene::WireAppKeys(canvas, navigation);

    // Probes and commands exist only when a driver was passed in; an ordinary run skips the whole
    // block. The handlers run later, so they capture references instead of the local variables of
    // this function.
    if (context.automation) {
        engine::Ref<SceneController> ref(&controller);
        context.automation->RegisterProbe("catalog", [ref] {
            return nlohmann::json{{"catalog", CatalogProbe(ref->Items, ref->ClickBlockerShown(), ref->Sources())}};
        });
        engine::Ref<PanelsAndBtns> nav(&navigation);
        context.automation->RegisterProbe("navigation", [nav] {
            nlohmann::json probe = NavigationProbe(*nav);
            // The path of the focused object is added to the navigation's own answer, so a script
            // gets both from one probe.
            probe["focus"] = engine::FocusPath(engine::ui::UiSystem::Of(nav->GetScene()).Events());
            return nlohmann::json{{"navigation", probe}};
        });
        scene::RegisterSkinMakerAutomation(*context.automation, screens.SkinMaker);
        scene::RegisterSkinDetailProbe(*context.automation, canvas);
        context.automation->RegisterProbe(
            "list", [ref, nav, builder = engine::Ref<DescriptionImageBuilder>(&carousel),
                     suggestions = engine::Ref<SearchPromtPanel>(screens.List.Suggestions),
                     emptyState = engine::Ref<ListEmptyState>(screens.List.EmptyState)] {
                nlohmann::json list = ListProbe(*ref, nav.Get());
                // The "carousel" and "search" keys appear only while their objects exist, so a
                // reader must allow for their absence.
                if (builder) list["carousel"] = CarouselProbe(*builder);
                if (nav) list["search"] = SearchProbe(*nav, suggestions.Get());
                const std::optional<std::string> empty = emptyState ? emptyState->Shown() : std::nullopt;
                // Unlike the keys above, this one is present in each answer: null stands for no
                // empty state shown, a string for the one that is.
                list["emptyState"] = empty ? nlohmann::json(*empty) : nlohmann::json(nullptr);
                return nlohmann::json{{"list", list}};
            });
        // Shows a panel as another screen's code does (a card opening a detail page).
        context.automation->RegisterCommand("navigate", [nav](const nlohmann::json& c) {
            // A missing or non-numeric "panel" already throws here. The range check then accepts 0
            // up to PANEL_COUNT - 1, so PANEL_COUNT itself is refused.
            const int panel = c.at("panel").get<int>();
            if (panel < 0 || panel >= scene::PANEL_COUNT) throw std::runtime_error("no panel " + std::to_string(panel));
            nav->SetActivePanelById(panel);
            // Answers with the panel the navigation reports as shown, not with the number asked
            // for, so a script can tell whether the switch took place.
            return nlohmann::json{{"panel", nav->ShownPanel()}};
        });
        RegisterCarouselAndSearchProbes(*context.automation, controller, navigation, carousel, screens.List.Suggestions);
        // Marks every item with this favourite key as a favourite (or not) and stores it,
        // as the detail page's toggle does.
        context.automation->RegisterCommand("favorite", [ref](const nlohmann::json& c) {
            const std::string key = c.at("key").get<std::string>();
            // Leaving out "on" means marking: {"key": "x"} sets the favourite and {"key": "x",
            // "on": false} takes it away.
            const bool on = c.value("on", true);
            int marked = 0;
            // Runs through the full list without stopping at the first match, since several items
            // can carry the same key and must not end up in different states.
            for (ModContentData* item : ref->Items.AllObjList) {
                const auto& itemKey = Favorites::Key(*item);
                // Items without a favourite key are passed over; they can't be stored under one.
                if (!itemKey || *itemKey != key) continue;
                item->IsFavorites = on;
                Favorites::Write(engine::Runtime::Current().Settings(), *item);
                // Counts matches, not changes: an item that already had the wanted state is
                // counted too.
                ++marked;
            }
            // A key that matches nothing is reported as an error, so a mistyped key doesn't pass
            // for success.
            if (marked == 0) throw std::runtime_error("no catalog item has the favourite key '" + key + "'");
            return nlohmann::json{{"marked", marked}};
        });
        scene::RegisterActionsAutomation(*context.automation, navigation, controller);
    }
}

}  // namespace app
