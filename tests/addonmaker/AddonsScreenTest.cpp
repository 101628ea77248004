// The mob list's subgroups and favourites, and the screen's first build waiting for the
// list when it is shown before the list arrived.
#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "app/addonmaker/AddonsScreenController.h"
#include "app/addonmaker/MobPanel.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiObject.h"

namespace {

using app::AddonMakerContent;
using app::AddonsScreenController;
using app::MobModel;

// Builds n mobs whose InternalName runs from "mob0" to "mob" + (n-1), so a name tells a mob's
// position in the list; Mobs(0) gives an empty list.
AddonMakerContent Mobs(int n) {
    AddonMakerContent content;
    for (int i = 0; i < n; ++i) {
        MobModel mob;
        mob.InternalName = "mob" + std::to_string(i);
        mob.DisplayName = "Mob " + std::to_string(i);
        content.ListOfMobModel.push_back(std::move(mob));
    }
    return content;
}

std::vector<std::string> Names(const std::vector<MobModel*>& mobs) {
    std::vector<std::string> names;
    for (auto* m : mobs) names.push_back(m->InternalName);
    return names;
}

TEST(AddonMakerContent, NewHoldsTheFirstSevenAndFavouritesAreStoredOnesOnly) {
    // SetIsFavorite takes no settings argument, yet its effect shows in this runtime's store, so
    // the runtime has to be up before favourites are touched.
    testing_support::TestRuntime rt;
    auto few = Mobs(5), many = Mobs(20);
    EXPECT_EQ(few.ListOfNewMobModel().size(), 5u);
    EXPECT_EQ(Names(many.ListOfNewMobModel()), Names(AddonsScreenController::GetListOfMobModelsBySubgroup(many, "New")));
    EXPECT_EQ(many.ListOfNewMobModel().size(), 7u);
    EXPECT_EQ(many.ListOfNewMobModel().back()->InternalName, "mob6");
    // An unknown subgroup name such as "Other" filters nothing and gives back the whole list of
    // 20.
    EXPECT_EQ(AddonsScreenController::GetListOfMobModelsBySubgroup(many, "Other").size(), 20u);

    auto& settings = rt.Runtime->Settings();
    // Neither an integer 2 nor a string "1" counts as a favourite: mob3 and mob4 stay out of the
    // list expected below.
    settings.SetInt("MobModelIsInFavoritesmob3", 2);
    settings.SetString("MobModelIsInFavoritesmob4", "1");
    // Marked in the order 9, 1 but listed as mob1, mob9, so favourites follow the mob list and not
    // the time of marking.
    many.ListOfMobModel[9].SetIsFavorite(true);
    many.ListOfMobModel[1].SetIsFavorite(true);
    EXPECT_EQ(settings.GetInt("MobModelIsInFavoritesmob9"), 1);
    EXPECT_EQ(Names(many.ListOfFavoriteMobModel()), (std::vector<std::string>{"mob1", "mob9"}));
    many.ListOfMobModel[9].SetIsFavorite(false);
    // The default of -1 tells a stored 0 from a deleted key: removing a favourite writes 0.
    EXPECT_EQ(settings.GetInt("MobModelIsInFavoritesmob9", -1), 0);
    EXPECT_EQ(Names(AddonsScreenController::GetListOfMobModelsBySubgroup(many, "Favorites")), std::vector<std::string>{"mob1"});
}

TEST(AddonsScreen, ShownBeforeTheListTheFirstBuildWaitsForInit) {
    testing_support::TestRuntime rt;
    engine::GameObject& screen = engine::ui::CreateUiObject(rt.Root(), "Screen");
    engine::GameObject& cards = engine::ui::CreateUiObject(screen, "Cards");
    auto& controller = screen.AddComponent<AddonsScreenController>();
    controller.cardParent = &cards;
    controller.cardTemplate = [](engine::GameObject& parent) -> app::MobPanel& {
        return engine::ui::CreateUiObject(parent, "Card").AddComponent<app::MobPanel>();
    };
    // Frames pass with no list present, so the screen has its chance to build and must leave the
    // subgroup empty.
    rt.Frames(2);
    EXPECT_EQ(controller.CurrentSubgroup(), "");
    // A direct request before Init is held back as well: it sets no subgroup and makes no card.
    controller.BuildCardSpawnList("New");
    EXPECT_EQ(controller.CurrentSubgroup(), "");
    EXPECT_EQ(cards.ChildCount(), 0);

    controller.Init(Mobs(3));
    // The first build takes "All", not the "New" asked for too early.
    EXPECT_EQ(controller.CurrentSubgroup(), "All");
    ASSERT_EQ(controller.Cards().size(), 3u);
    EXPECT_EQ(controller.Cards()[2]->Mob()->InternalName, "mob2");
    rt.Frames(2);
}

}  // namespace
