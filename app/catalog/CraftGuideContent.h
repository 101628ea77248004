#pragma once
// The craft guide's names. It has no data, no file format and no screen.
#include <vector>

namespace app {

class ModContentData;

struct BasicRecipe {};

struct CraftGuide {
    /// There are no craft guide lists.
    const std::vector<ModContentData*>* GetListById(int) const { return nullptr; }
};

struct CraftGuideContent {
    CraftGuide Guide;
    BasicRecipe Recipe;
};

}  // namespace app
