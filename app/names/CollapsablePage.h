#pragma once
// CollapsablePage: folds a panel up to its headline and out again, moving the content
// below it along; a control of the scene calls SetOpenState.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class RectTransform;
}

namespace app {

class CollapsablePage : public engine::Component {
public:
    float animDuration = 0.3f;
    engine::Ref<engine::ui::RectTransform> foldingPanel;
    engine::Ref<engine::ui::RectTransform> headline;
    engine::Ref<engine::ui::RectTransform> otherContent;
    /// The folding panel's lower anchor when open; recorded on the first frame.
    float defaultAnchorValue = 0;

    void SetOpenState(bool open);

    std::string TypeName() const override { return "CollapsablePage"; }

protected:
    void OnStart() override;

private:
    engine::TweenHandle _fold;
};

}  // namespace app
