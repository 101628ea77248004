#pragma once
// ButtonBlocker: after a press, the button on its object ignores presses for one
// second (against double presses). A hidden screen never keeps a blocked button.
#include "engine/async/Routine.h"
#include "engine/core/Component.h"

namespace app {

class ButtonBlocker : public engine::Component {
public:
    static constexpr double BLOCK_SECONDS = 1.0;

    bool IsBlocking() const { return _blocking; }
    /// How many buttons are blocked right now (for the navigation probe).
    static int BlockedCount() { return _blockedCount; }

    std::string TypeName() const override { return "ButtonBlocker"; }

protected:
    void OnCreated() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    engine::Routine Block();
    void SetBlocking(bool on);

    bool _blocking = false;
    static int _blockedCount;
};

}  // namespace app
