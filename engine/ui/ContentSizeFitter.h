#pragma once
// ContentSizeFitter: sizes its own object to its reported min or preferred size in
// the layout pass; the rect grows away from its pivot.
#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine::ui {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Component, public ILayoutController {
public:
    FitMode HorizontalFit() const { return _fit[0]; }
    FitMode VerticalFit() const { return _fit[1]; }
    void SetHorizontalFit(FitMode m) { _fit[0] = m; SetDirty(); }
    void SetVerticalFit(FitMode m) { _fit[1] = m; SetDirty(); }

    int ControllerOrder() const override { return 0; }
    void SetLayout(int axis) override;

    std::string TypeName() const override { return "ContentSizeFitter"; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void SetDirty();
    FitMode _fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine::ui
