/*
 * Adds a "Demo" object under the scene's root with one child turned by a looping tween and one
 * that counts in a routine. When automation is present, a probe named "demo" reports the count as
 * JSON.
 */
#include "app/scene/DemoScene.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/host/AutomationDriver.h"
#include "engine/host/SceneRegistry.h"

namespace app {
namespace {

/// Turns its object once every two seconds, forever.
class Spinner : public engine::Component {
protected:
    void OnStart() override {
        engine::GameObject& o = Owner();
        // Linear easing keeps the speed the same across the join between two loops. Both lambdas
        // hold the owner by reference, so the tween must not outlive it.
        GetScene()
            .Tweens()
            .RotateBy([&o] { return o.LocalRotation(); }, [&o](engine::Quaternion q) { o.SetLocalRotation(q); }, -360, {0, 0, 1}, 2)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1)
            .SetTarget(o);
    }
};

/// Counts seconds in a routine and logs each one.
class Ticker : public engine::Component {
public:
    int Ticks = 0;

protected:
    void OnStart() override { StartRoutine(Tick()); }

private:
    engine::Routine Tick() {
        for (;;) {
            co_await engine::WaitSeconds{1.0};
            // The wait comes first, so the first tick is logged as 1 after about a second.
            ++Ticks;
            engine::Log::Info("Demo tick {}", Ticks);
        }
    }
};

}  // namespace

void BuildDemoScene(engine::SceneContext& context) {
    engine::GameObject& root = context.runtime.GetScene().Root().CreateChild("Demo");
    root.CreateChild("Spinner").AddComponent<Spinner>();
    auto& ticker = root.CreateChild("Ticker").AddComponent<Ticker>();
    if (context.automation) {
        // The count is read when the probe is asked, through a reference to the component, which
        // must still exist then.
        context.automation->RegisterProbe("demo", [&ticker] { return nlohmann::json{{"ticks", ticker.Ticks}}; });
    }
}

}  // namespace app
