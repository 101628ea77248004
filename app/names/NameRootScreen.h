#pragma once
// NameRootScreen: shows one of the nicknames page's two screens, the generator or the lookup.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace app {

class NameRootScreen : public engine::Component {
public:
    engine::Ref<engine::GameObject> generatorScreen;
    engine::Ref<engine::GameObject> searchScreen;

    void OpenGeneratorScreen() { OpenScreen(generatorScreen); }
    void OpenSearchScreen() { OpenScreen(searchScreen); }
    /// Hides the screen opened before, shows this one and remembers it.
    void OpenScreen(const engine::Ref<engine::GameObject>& screen);
    const engine::Ref<engine::GameObject>& Current() const { return _current; }

    std::string TypeName() const override { return "NameRootScreen"; }

protected:
    void OnStart() override { OpenGeneratorScreen(); }

private:
    engine::Ref<engine::GameObject> _current;
};

}  // namespace app
