#pragma once
// CanvasGroup: opacity, interactability and hit testing for a whole subtree.
// Nested groups multiply their alpha.
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class CanvasGroup : public Component {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float a) { _alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { _blocksRaycasts = on; }

    /// Product of the alphas of the live groups on the object and its ancestors.
    static float EffectiveAlpha(const GameObject& o);
    /// False if a live group on the object or an ancestor is not interactable.
    static bool AllowsInteraction(const GameObject& o);

    std::string TypeName() const override { return "CanvasGroup"; }

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

}  // namespace engine::ui
