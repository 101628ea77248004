#pragma once
// Lays out its children as a grid of equal cells from the top: as many columns as fit
// at `minCellWidth`, at least two. Its own height follows the rows, so inside a scroll
// view the grid scrolls, and a window resize re-flows the columns.
#include "engine/core/Component.h"

namespace app::theme {

class MenuGrid : public engine::Component {
public:
    /// A landscape window keeps the portrait height in units and gains width, so the
    /// same cell width gives it more columns.
    float minCellWidth = 420;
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
