#pragma once
// Spins an image, one clockwise turn every 3 seconds, while it is active: a hidden
// spinner (a card off screen, a loaded icon) costs no frame time.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
}

namespace app {

class LoadingAnimation : public engine::Component {
public:
    static constexpr float TURN_SECONDS = 3.0f;

    engine::Ref<engine::GameObject> animationTarget;

    std::string TypeName() const override { return "LoadingAnimation"; }

protected:
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Spin();

    bool _started = false;
    engine::TweenHandle _spin;
};

}  // namespace app
