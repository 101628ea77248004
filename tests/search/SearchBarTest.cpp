// The list screen's search bar on the real list screen and navigation: filtering as the
// user types, the suggestions, and the bar's buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestRuntime.h"
#include "app/core/ModContentData.h"
#include "app/core/SceneController.h"
#include "app/scene/Screens.h"
#include "app/scene/ScreensWiring.h"
#include "app/scene/SearchScene.h"
#include "app/screens/BtnsReselectSubGroup.h"
#include "app/screens/PanelsAndBtns.h"
#include "app/screens/SearchProbes.h"
#include "app/screens/SearchPromtPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"

using app::PanelsAndBtns;
using nlohmann::json;

namespace {

class SearchBar : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& canvas = Rt.MakeCanvas();
        List = &engine::ui::CreateStretched(canvas, "ListPanel");
        Detail = &engine::ui::CreateStretched(canvas, "DetailPanel");
        Screen = app::scene::BuildListContent(*List);
        Controller = &Rt.Root().CreateChild("SceneController").AddComponent<app::SceneController>();
        app::scene::WireLists(*Controller, Screen);

        engine::GameObject& holder = Rt.Root().CreateChild("PanelsAndBtns", false);
        Nav = &holder.AddComponent<PanelsAndBtns>();
        Nav->panelsById = {engine::Ref<engine::GameObject>(List), engine::Ref<engine::GameObject>(Detail)};
        Nav->sceneController = engine::Ref<app::SceneController>(Controller);
        for (auto* b : Screen.FixedSubGroups) Nav->btnsReselectsSubGroup.emplace_back(b);
        Nav->scrollRectSubGroups = engine::Ref<engine::ui::ScrollRect>(Screen.SubGroupBar);
        Nav->btnOpenSearch = engine::Ref<engine::ui::Button>(Screen.BtnOpenSearch);
        Nav->btnCancelSearch = engine::Ref<engine::ui::Button>(Screen.BtnCancelSearch);
        Nav->searchBackground = engine::Ref<engine::GameObject>(Screen.SearchBackground);
        Nav->inputFieldSearch = engine::Ref<engine::ui::InputField>(Screen.InputFieldSearch);
        app::scene::WireSearch(*Nav, Screen);
        holder.SetActive(true);
        Nav->SetActivePanelById(0);
        Rt.Frames(2);
    }

    app::ModContentData& Add(const char* name, bool favorite = false) {
        app::ModContentData& item = Controller->Items.Create();
        if (*name) item.Name = name;
        item.UrlPathSource = std::string("mods/") + (*name ? name : "unnamed");
        item.IsFavorites = favorite;
        Controller->Items.ModsList.push_back(&item);
        return item;
    }
    void AddCatalog() {
        for (const char* name : {"Crafting Table Plus", "Stone Tools", "Aircraft", "", "Craft Bench", "Minecraft Cars",
                                 "Crafty Villagers", "Handcrafted Doors", "Craftable Saddles"})
            Add(name, std::string(name).find("Bench") != std::string::npos || std::string(name) == "Aircraft");
    }
    void Type(const std::string& text) {
        Screen.InputFieldSearch->Focus();
        Screen.InputFieldSearch->TypeText(text);
        Rt.Frames(1);
    }
    std::vector<std::string> ListNames() const {
        std::vector<std::string> names;
        for (const app::ModContentData* item : Controller->LastInitList()) names.push_back(item->Name.value_or("(none)"));
        return names;
    }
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
    EXPECT_FALSE(Screen.SubGroupBar->Owner().ActiveSelf());

    Type("CRAFT");
    const std::vector<std::string> craft = {"Crafting Table Plus", "Aircraft", "Craft Bench", "Minecraft Cars",
                                            "Crafty Villagers", "Handcrafted Doors", "Craftable Saddles"};
    EXPECT_EQ(ListNames(), craft);
    const json probe = Probe();
    EXPECT_EQ(probe["text"], "CRAFT");
    EXPECT_EQ(probe["suggestions"], json(std::vector<std::string>(craft.begin(), craft.begin() + 5)));
    EXPECT_EQ(probe["cancelShown"], true);
    EXPECT_EQ(probe["crossShown"], true);
    EXPECT_TRUE(Screen.Suggestions->backgroundImage->Enabled());

    Type("");
    EXPECT_EQ(ListNames().size(), 9u);  // the whole base list, unnamed item included
    EXPECT_TRUE(Probe()["suggestions"].empty());
    EXPECT_EQ(Probe()["cancelShown"], false);
    Rt.Frames(1);
    EXPECT_FALSE(Screen.Suggestions->backgroundImage->Enabled());
}

TEST_F(SearchBar, InTheFavouritesSubgroupOnlyFavouritesAreFound) {
    AddCatalog();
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

TEST_F(SearchBar, CancelClearsAndClosesWhileTheBackgroundAndEscapeCloseAndKeepTheFilter) {
    AddCatalog();
    Open();
    Type("stone");
    Screen.BtnCancelSearch->Invoke();
    Rt.Frames(1);
    json probe = Probe();
    EXPECT_EQ(probe["text"], "");
    EXPECT_EQ(probe["fieldShown"], false);
    EXPECT_EQ(probe["cancelShown"], false);
    EXPECT_EQ(probe["backgroundShown"], false);
    EXPECT_TRUE(Screen.SubGroupBar->Owner().ActiveSelf());
    EXPECT_EQ(ListNames().size(), 9u);

    for (bool escape : {false, true}) {
        Open();
        Type("stone");
        if (escape) Rt.Events().Key("Escape");
        else Screen.BtnSearchBackground->Invoke();
        Rt.Frames(1);
        probe = Probe();
        EXPECT_EQ(probe["fieldShown"], false) << escape;
        EXPECT_EQ(probe["backgroundShown"], false) << escape;
        EXPECT_EQ(probe["text"], "stone") << escape;
        EXPECT_EQ(ListNames(), std::vector<std::string>{"Stone Tools"}) << escape;
        EXPECT_TRUE(Screen.SubGroupBar->Owner().ActiveSelf()) << escape;
        EXPECT_FALSE(Screen.InputFieldSearch->IsFocused()) << escape;
        Type("");
    }
}

TEST_F(SearchBar, PickingASuggestionPutsItsFullNameInTheFieldAndFiltersByIt) {
    AddCatalog();
    Add("Crafting Table Plus Extra");
    Open();
    Type("table p");
    ASSERT_EQ(Probe()["suggestions"], json({"Crafting Table Plus", "Crafting Table Plus Extra"}));
    // Tapped as a finger would: the suggestion rebuilds the panel it sits in.
    engine::GameObject& first = Screen.Suggestions->Owner().GetChild(0);
    Rt.Ui().UpdateCanvases();
    const auto r = first.GetComponent<engine::ui::RectTransform>()->ScreenRect();
    Rt.Tap({r.x + r.w / 2, r.y + r.h / 2});
    Rt.Frames(1);
    EXPECT_EQ(Probe()["text"], "Crafting Table Plus");
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"Crafting Table Plus", "Crafting Table Plus Extra"}));
    EXPECT_EQ(Probe()["suggestions"], json({"Crafting Table Plus", "Crafting Table Plus Extra"}));
}

TEST_F(SearchBar, TypingOnTheDetailPageRebuildsOnlyTheSuggestions) {
    AddCatalog();
    Open();
    Type("stone");
    Nav->SetActivePanelById(1);
    Type("craft bench");
    EXPECT_EQ(ListNames(), std::vector<std::string>{"Stone Tools"});
    EXPECT_EQ(Probe()["suggestions"], json({"Craft Bench"}));
}

TEST_F(SearchBar, AnEmptyBaseListGivesAnEmptyScreenAndNoSuggestions) {
    Open();
    Type("craft");
    EXPECT_TRUE(ListNames().empty());
    EXPECT_TRUE(Probe()["suggestions"].empty());
    EXPECT_EQ(Probe()["cancelShown"], true);
}

}  // namespace
