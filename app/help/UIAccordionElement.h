#pragma once
// UIAccordionElement: a toggle that folds its entry to its headline (its first child)
// and unfolds it to its natural height, animating the layout element's preferred height.
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {
class LayoutElement;
}

namespace app {

class UIAccordionElement : public engine::ui::Toggle {
public:
    static constexpr float ANIM_DURATION = 0.25f;
    /// Added to the natural height so rounding never cuts the last line.
    static constexpr float HEIGHT_SLACK = 0.05f;

    /// The collapsed height once the headline was measured; -1 before.
    float minPreferredHeight = -1;
    /// Scroll the enclosing list to its bottom when this entry opens (the last entry).
    bool DoMagnetScrollOnOpen = false;

    /// The natural preferred height plus the slack; minPreferredHeight without a layout element.
    float ExpandedHeight();

    std::string TypeName() const override { return "UIAccordionElement"; }

protected:
    void OnCreated() override;

private:
    engine::Routine MeasureHeadline();
    void OnValueChanged(bool on);

    engine::Ref<engine::ui::LayoutElement> _layoutElement;
    engine::TweenHandle _heightTween;
    engine::TweenHandle _scrollTween;
};

}  // namespace app
