// The list screen's search bar on the real list screen and navigation: filtering as the
// user types, the suggestions, and the bar's buttons.
#include "UiTestRuntime.h"
#include "app/browse/BtnsReselectSubGroup.h"
#include "app/browse/ListEmptyState.h"
#include "app/browse/PanelsAndBtns.h"
#include "app/browse/SceneController.h"
#include "app/browse/SearchProbes.h"
#include "app/browse/SearchPromtPanel.h"
#include "app/catalog/ModContentData.h"
#include "app/scene/Screens.h"
#include "app/scene/ScreensWiring.h"
#include "app/scene/SearchScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using app::PanelsAndBtns;
using nlohmann::json;

namespace {

// The fixture builds the real list screen and joins its parts to a navigation object by hand. A
// test fills the catalogue, opens search with Open, types with Type, and then reads the outcome
// from two places: Probe for the state of the bar and its suggestions, and ListNames for the
// filtered list. The raw pointers refer to objects that live in Rt, so they must not be used after
// it is gone.
class SearchBar : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& canvas = Rt.MakeCanvas();
        List = &engine::ui::CreateStretched(canvas, "ListPanel");
        Detail = &engine::ui::CreateStretched(canvas, "DetailPanel");
        Screen = app::scene::BuildListContent(*List);
        Controller = &Rt.Root().CreateChild("SceneController").AddComponent<app::SceneController>();
        app::scene::WireLists(*Controller, Screen);

        // The holder is created inactive and switched on only after all references below are set,
        // so the navigation component never comes up half wired. A reference added for a new test
        // belongs between these two points.
        engine::GameObject& holder = Rt.Root().CreateChild("PanelsAndBtns", false);
        Nav = &holder.AddComponent<PanelsAndBtns>();
        // The order here fixes the panel ids that SetActivePanelById takes: 0 is the list, 1 is
        // the detail page.
        Nav->screenFrame.panelsById = {engine::Ref<engine::GameObject>(List), engine::Ref<engine::GameObject>(Detail)};
        Nav->controllers.sceneController = engine::Ref<app::SceneController>(Controller);
        for (auto* b : Screen.FixedSubGroups) Nav->listScreen.btnsReselectsSubGroup.emplace_back(b);
        Nav->listScreen.scrollRectSubGroups = engine::Ref<engine::ui::ScrollRect>(Screen.SubGroupBar);
        Nav->listScreen.scrollRectModsMaps = engine::Ref<engine::ui::ScrollRect>(Screen.ListModsMaps);
        Nav->listScreen.scrollRectSkins = engine::Ref<engine::ui::ScrollRect>(Screen.ListSkins);
        Nav->searchBar.btnOpenSearch = engine::Ref<engine::ui::Button>(Screen.BtnOpenSearch);
        Nav->searchBar.btnCancelSearch = engine::Ref<engine::ui::Button>(Screen.BtnCancelSearch);
        Nav->searchBar.searchBackground = engine::Ref<engine::GameObject>(Screen.SearchBackground);
        Nav->searchBar.inputFieldSearch = engine::Ref<engine::ui::InputField>(Screen.InputFieldSearch);
        Nav->searchBar.textSearchPlaceholder = engine::Ref<engine::ui::Text>(Screen.SearchPlaceholder);
        Nav->listScreen.textTitleGroup = engine::Ref<engine::ui::Text>(&engine::ui::UiFactory::CreateLabel(canvas, "Title", "Mods"));
        Nav->searchBar.bgForInputFieldSearch = engine::Ref<engine::ui::Button>(Screen.BtnSearchBackground);
        Nav->searchBar.searchCrossButton = engine::Ref<engine::ui::Button>(Screen.BtnCrossSearch);
        // The empty state needs the way back to the navigation, because its "search all" button
        // changes the current subgroup there.
        Screen.EmptyState->navigation = engine::Ref<PanelsAndBtns>(Nav);
        holder.SetActive(true);
        // Tests start on the list panel, with two frames run so that the screen has settled before
        // the first action.
        Nav->SetActivePanelById(0);
        Rt.Frames(2);
    }

    // An empty name leaves Name unset instead of storing an empty string, so "" stands for an
    // unnamed item with the path "mods/unnamed". The path is built in a temporary string and
    // therefore goes through KeepText, while the name is assigned straight from the caller's
    // pointer.
    app::ModContentData& Add(const char* name, bool favorite = false) {
        app::ModContentData& item = Controller->Items.Create();
        if (*name) item.Name = name;
        item.UrlPathSource = Controller->Items.KeepText(std::string("mods/") + (*name ? name : "unnamed"));
        item.IsFavorites = favorite;
        Controller->Items.ModsList.push_back(&item);
        return item;
    }
    // Nine items, of which seven contain "craft" in some letter case; "Stone Tools" and the
    // unnamed one do not. Only "Aircraft" and "Craft Bench" are favourites. The sizes 9, 7 and 5
    // expected in the tests rest on this list, so a change here has to be followed there.
    void AddCatalog() {
        for (const char* name : {"Crafting Table Plus", "Stone Tools", "Aircraft", "", "Craft Bench", "Minecraft Cars",
                                 "Crafty Villagers", "Handcrafted Doors", "Craftable Saddles"})
            Add(name, std::string(name).find("Bench") != std::string::npos || std::string(name) == "Aircraft");
    }
    // The text stands for the whole content of the field and is not appended: typing "zzz" after
    // "stone" leaves "zzz", and typing "" empties it. The frame afterwards gives the filter and
    // the suggestions time to follow.
    void Type(const std::string& text) {
        Screen.InputFieldSearch->Focus();
        Screen.InputFieldSearch->TypeText(text);
        Rt.Frames(1);
    }
    // Reads the list that the controller was last initialised with. If typing did not rebuild the
    // list, the earlier result is still returned here, which the detail page test relies on.
    std::vector<std::string> ListNames() const {
        std::vector<std::string> names;
        for (const app::ModContentData* item : Controller->LastInitList()) names.emplace_back(item->Name.value_or("(none)"));
        return names;
    }
    // Each call takes a new snapshot, so a stored probe does not follow later actions and has to
    // be taken again.
    json Probe() const { return app::SearchProbe(*Nav, Screen.Suggestions); }
    void Open() {
        Screen.BtnOpenSearch->Invoke();
        Rt.Frames(1);
    }

    ui_test::UiRuntime Rt;
    engine::GameObject* List = nullptr;
    engine::GameObject* Detail = nullptr;
    app::scene::ListScreen Screen;
    app::SceneController* Controller = nullptr;
    PanelsAndBtns* Nav = nullptr;
};

TEST_F(SearchBar, TypingFiltersTheListInBaseOrderAndOffersFiveSuggestions) {
    AddCatalog();
    Open();
    EXPECT_EQ(Probe()["fieldShown"], true);
    EXPECT_EQ(Probe()["backgroundShown"], true);
    // The subgroup bar gives up its place while the search field is open.
    EXPECT_FALSE(Screen.SubGroupBar->Owner().ActiveSelf());

    Type("CRAFT");
    // The order is that of AddCatalog, not one of relevance: "Aircraft", which has the query
    // inside a word, stays ahead of "Craft Bench", which begins with it.
    const std::vector<std::string> craft = {"Crafting Table Plus", "Aircraft", "Craft Bench", "Minecraft Cars",
                                            "Crafty Villagers", "Handcrafted Doors", "Craftable Saddles"};
    EXPECT_EQ(ListNames(), craft);
    const json probe = Probe();
    EXPECT_EQ(probe["text"], "CRAFT");
    // Suggestions are the first five of the seven matches, so "Handcrafted Doors" and "Craftable
    // Saddles" are listed but not suggested.
    EXPECT_EQ(probe["suggestions"], json(std::vector<std::string>(craft.begin(), craft.begin() + 5)));
    EXPECT_EQ(probe["cancelShown"], true);
    EXPECT_EQ(probe["crossShown"], true);
    EXPECT_TRUE(Screen.Suggestions->backgroundImage->Enabled());

    // Empty text switches the filter off; it is not matched against the names. Otherwise the
    // unnamed item, which matches no query, would be missing from the nine.
    Type("");
    EXPECT_EQ(ListNames().size(), 9u);  // the whole base list, unnamed item included
    EXPECT_TRUE(Probe()["suggestions"].empty());
    EXPECT_EQ(Probe()["cancelShown"], false);
    // The background behind the suggestions goes off later than the suggestions themselves, so it
    // gets one more frame.
    Rt.Frames(1);
    EXPECT_FALSE(Screen.Suggestions->backgroundImage->Enabled());
}

TEST_F(SearchBar, InTheFavouritesSubgroupOnlyFavouritesAreFound) {
    AddCatalog();
    // Subgroup 2 is Favorites. It narrows the base list before the search runs, so "craft" finds
    // two items here and not seven.
    Nav->IDCurrentSubGroup = 2;
    Open();
    Type("craft");
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"Aircraft", "Craft Bench"}));
    EXPECT_EQ(Probe()["suggestions"], json({"Aircraft", "Craft Bench"}));
}

TEST_F(SearchBar, TheCrossClearsAndStaysOpenAndComesBackWithTheNextText) {
    AddCatalog();
    Open();
    Type("stone");
    ASSERT_EQ(ListNames(), std::vector<std::string>{"Stone Tools"});
    // The cross empties the text and hides itself and the cancel button, but unlike cancel it
    // leaves the field open for the next query.
    Screen.BtnCrossSearch->Invoke();
    Rt.Frames(1);
    json probe = Probe();
    EXPECT_EQ(probe["text"], "");
    EXPECT_EQ(ListNames().size(), 9u);
    EXPECT_EQ(probe["cancelShown"], false);
    EXPECT_EQ(probe["crossShown"], false);
    EXPECT_EQ(probe["fieldShown"], true);
    Type("air");
    EXPECT_EQ(Probe()["crossShown"], true);
    EXPECT_EQ(Probe()["cancelShown"], true);
}

// Cancel and Escape close search whole; the background only closes the field.
TEST_F(SearchBar, CancelAndEscapeCloseSearchWholeWhileTheBackgroundKeepsTheFilter) {
    AddCatalog();
    enum class Way { Cancel, Escape, Background };
    // All three ways run on one fixture, so each pass has to leave the search closed and the field
    // empty for the next one.
    for (const Way way : {Way::Cancel, Way::Escape, Way::Background}) {
        SCOPED_TRACE(static_cast<int>(way));
        Open();
        Type("stone");
        // Without open suggestions at this point, the later check that they are gone would prove
        // nothing.
        ASSERT_FALSE(Probe()["suggestions"].empty());
        if (way == Way::Cancel) Screen.BtnCancelSearch->Invoke();
        if (way == Way::Escape) Rt.Events().Key("Escape");
        if (way == Way::Background) Screen.BtnSearchBackground->Invoke();
        Rt.Frames(1);
        const json probe = Probe();
        const bool keeps = way == Way::Background;
        EXPECT_EQ(probe["fieldShown"], false);
        EXPECT_EQ(probe["backgroundShown"], false);
        EXPECT_EQ(probe["cancelShown"], keeps);
        EXPECT_EQ(probe["text"], keeps ? "stone" : "");
        EXPECT_EQ(probe["suggestions"].empty(), true) << "leaving the field closes them";
        if (keeps) {
            EXPECT_EQ(ListNames(), std::vector<std::string>{"Stone Tools"});
        } else {
            EXPECT_EQ(ListNames().size(), 9u);
        }
        EXPECT_TRUE(Screen.SubGroupBar->Owner().ActiveSelf());
        EXPECT_FALSE(Screen.InputFieldSearch->IsFocused());
        // Clears the text that the background way leaves behind; after the other two ways it is
        // already empty.
        Screen.InputFieldSearch->SetText("");
    }
}

TEST_F(SearchBar, PickingASuggestionPutsItsFullNameInTheFieldAndFiltersByIt) {
    AddCatalog();
    // This name contains the whole of "Crafting Table Plus", so a pick of the shorter name must
    // still leave both in the list.
    Add("Crafting Table Plus Extra");
    Open();
    Type("table p");
    ASSERT_EQ(Probe()["suggestions"], json({"Crafting Table Plus", "Crafting Table Plus Extra"}));
    // Tapped as a finger would: the suggestion rebuilds the panel it sits in.
    engine::GameObject& first = Screen.Suggestions->Owner().GetChild(0);
    // The rectangle is read right afterwards, so the layout has to be brought up to date first, or
    // the tap could miss the suggestion.
    Rt.Ui().UpdateCanvases();
    const auto r = first.GetComponent<engine::ui::RectTransform>()->ScreenRect();
    Rt.Tap({r.x + r.w / 2, r.y + r.h / 2});
    Rt.Frames(1);
    EXPECT_EQ(Probe()["text"], "Crafting Table Plus");
    // The picked name is used as an ordinary query and not as an exact choice, hence the second
    // item.
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"Crafting Table Plus", "Crafting Table Plus Extra"}));
    EXPECT_TRUE(Probe()["suggestions"].empty()) << "a pick closes the suggestions";
}

TEST_F(SearchBar, SuggestionsPushTheListDownAndCloseOnEnter) {
    AddCatalog();
    Open();
    // The list's upper edge before any suggestion is shown; the test ends by checking that the
    // edge returns to this value.
    const float top = Screen.ListModsMaps->Owner().GetComponent<engine::ui::RectTransform>()->OffsetMax().y;
    Type("craft");
    Rt.Frames(2);  // the panel takes its height at the layout, the list follows
    json probe = Probe();
    ASSERT_EQ(probe["suggestions"].size(), 5u);
    EXPECT_EQ(probe["suggestionsCoverList"], false);
    // A smaller y means the upper edge has moved down the screen, making room for the panel.
    EXPECT_LT(Screen.ListModsMaps->Owner().GetComponent<engine::ui::RectTransform>()->OffsetMax().y, top);
    Rt.Events().Key("Return");
    Rt.Frames(2);
    probe = Probe();
    EXPECT_TRUE(probe["suggestions"].empty());
    EXPECT_EQ(probe["text"], "craft") << "Enter keeps the search";
    EXPECT_EQ(ListNames().size(), 7u);
    EXPECT_FLOAT_EQ(Screen.ListModsMaps->Owner().GetComponent<engine::ui::RectTransform>()->OffsetMax().y, top);
}

// The placeholder names what is searched; an empty list says why, and a search that found
// nothing in a narrower subgroup offers the same search over "All".
TEST_F(SearchBar, ThePlaceholderAndTheEmptyLineSayWhatIsSearchedAndSearchAllWidensIt) {
    AddCatalog();
    // Goes through the click handler instead of assigning the id, after which the placeholder has
    // to name the new subgroup.
    Nav->OnSubGroupClicked(2);
    Rt.Frames(2);
    EXPECT_EQ(Probe()["placeholder"], "Search in Favorites");
    EXPECT_FALSE(Screen.EmptyState->Shown().has_value()) << "two favourites are listed";
    Open();
    Type("stone");
    Rt.Frames(1);
    // "Stone Tools" is in the catalogue but is no favourite, so the same query fails here and
    // succeeds over the whole list further down.
    ASSERT_TRUE(ListNames().empty());
    EXPECT_EQ(Screen.EmptyState->Shown(), "Nothing in Favorites matches \u201Cstone\u201D");
    ASSERT_TRUE(Screen.EmptyState->btnSearchAll->Owner().ActiveInHierarchy());
    Screen.EmptyState->btnSearchAll->Invoke();
    Rt.Frames(1);
    // Subgroup 0 is the widest one. The query survives the change, so the list shows its match
    // without any new typing.
    EXPECT_EQ(Nav->IDCurrentSubGroup, 0);
    EXPECT_EQ(Probe()["placeholder"], "Search in Mods");
    EXPECT_EQ(ListNames(), std::vector<std::string>{"Stone Tools"});
    EXPECT_FALSE(Screen.EmptyState->Shown().has_value());

    Type("zzz");
    Rt.Frames(1);
    EXPECT_EQ(Screen.EmptyState->Shown(), "Nothing in Mods matches \u201Czzz\u201D");
    EXPECT_FALSE(Screen.EmptyState->btnSearchAll->Owner().ActiveInHierarchy()) << "already all";
}

TEST_F(SearchBar, TypingOnTheDetailPageRebuildsOnlyTheSuggestions) {
    AddCatalog();
    Open();
    Type("stone");
    // The list panel is left with the field still holding "stone".
    Nav->SetActivePanelById(1);
    Type("craft bench");
    // The old result stays in the list while the suggestions already follow the new text.
    EXPECT_EQ(ListNames(), std::vector<std::string>{"Stone Tools"});
    EXPECT_EQ(Probe()["suggestions"], json({"Craft Bench"}));
}

TEST_F(SearchBar, AnEmptyBaseListGivesAnEmptyScreenAndNoSuggestions) {
    // No catalogue is added here, so the base list has no items at all.
    Open();
    Type("craft");
    EXPECT_TRUE(ListNames().empty());
    EXPECT_TRUE(Probe()["suggestions"].empty());
    // The cancel button depends on there being text, not on whether anything was found.
    EXPECT_EQ(Probe()["cancelShown"], true);
}

}  // namespace
