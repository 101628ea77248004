#pragma once
// LayoutElement: overrides an object's layout sizes (priority 1); −1 leaves a value
// unset. "Ignore layout" takes the object out of its parent group.
#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine::ui {

class LayoutElement : public Component, public ILayoutSource {
public:
    float MinWidth = -1, MinHeight = -1;
    float PreferredWidth = -1, PreferredHeight = -1;
    float FlexibleWidth = -1, FlexibleHeight = -1;
    bool IgnoreLayout = false;

    /// Call after changing a field so the layout runs again.
    void SetDirty();

    int LayoutPriority() const override { return 1; }
    float MinSize(int axis) const override { return axis == 0 ? MinWidth : MinHeight; }
    float PreferredSize(int axis) const override { return axis == 0 ? PreferredWidth : PreferredHeight; }
    float FlexibleSize(int axis) const override { return axis == 0 ? FlexibleWidth : FlexibleHeight; }

    std::string TypeName() const override { return "LayoutElement"; }

protected:
    void OnEnabled() override { SetDirty(); }
    void OnDisabled() override { SetDirty(); }
};

}  // namespace engine::ui
