#pragma once
// Spins an image forever, one clockwise turn every 3 seconds.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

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
};

}  // namespace app
