#pragma once
// The scenes the binary can open by name (--scene).
namespace engine {
class SceneRegistry;
}

namespace app {

/// "app" is the product; "demo" a small scene that exercises the runtime; "widgets"
/// shows every control of the interface toolkit; "cards" every content card template.
void RegisterScenes(engine::SceneRegistry& registry);

}  // namespace app
