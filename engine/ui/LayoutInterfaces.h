#pragma once
// What the layout pass asks of components: sources report min/preferred/flexible
// sizes per axis (−1 = unset), controllers set sizes and positions.
namespace engine::ui {

struct ILayoutSource {
    virtual ~ILayoutSource() = default;
    /// Layout elements 1, groups, texts and images 0.
    virtual int LayoutPriority() const { return 0; }
    /// Called bottom-up before the values of that axis are read.
    virtual void CalculateLayoutInput(int /*axis*/) {}
    virtual float MinSize(int axis) const = 0;
    virtual float PreferredSize(int axis) const = 0;
    virtual float FlexibleSize(int axis) const = 0;
};

struct ILayoutController {
    virtual ~ILayoutController() = default;
    /// Called top-down; fitters (which size their own object) run before groups.
    virtual int ControllerOrder() const { return 1; }
    virtual void SetLayout(int axis) = 0;
};

}  // namespace engine::ui
