#pragma once
// Craft guide kind of a catalog item. Carried by every record, set and read by nothing.

namespace app {

enum class TypeSubGroupGuide {
    Default = 0,
    Item = 1,
    BasicRecipe = 2,
    BlockRecipe = 3,
    DefenceRecipe = 4,
    MechanismRecipe = 5,
    BrewingRecipe = 6,
    WoolRecipe = 7,
    DyeRecipe = 8,
    FoodRecipe = 9,
    OtherRecipe = 10,
    Biome = 11,
    Mob = 12,
};

}  // namespace app
