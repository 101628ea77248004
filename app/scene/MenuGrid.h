#pragma once
// Lays out its children as a grid of equal cells from the top: as many columns as fit
// at `minCellWidth`, at least two. Its own height follows the rows, so inside a scroll
// view the grid scrolls, and a window resize re-flows the columns.
#include "engine/core/Component.h"

namespace app::theme {

class MenuGrid : public engine::Component {
public:
    float minCellWidth = 420;
    /// On a screen wider than tall (a desktop window) cells may be narrower.
    float wideMinCellWidth = 300;
    float cellHeight = 300;
    float spacing = 28;
    float padding = 40;

    /// Places the children for the current width now.
    void Arrange();

    std::string TypeName() const override { return "MenuGrid"; }

protected:
    void OnLateFrame() override { Arrange(); }
};

}  // namespace app::theme
