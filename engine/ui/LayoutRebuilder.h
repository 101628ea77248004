#pragma once
// The layout pass: per axis (horizontal first), the groups' layout inputs bottom-up,
// then sizes and positions top-down (fitters before groups), so a text's height uses
// the width it was just given. Only live groups and fitters take part, so objects
// without layout cost nothing.
namespace engine {
class GameObject;
}

namespace engine::ui {

class UiSystem;

class LayoutRebuilder {
public:
    /// Rebuilds the layout of this subtree now.
    static void Rebuild(GameObject& root);
    /// Rebuilds every layout of the scene.
    static void RebuildAll(UiSystem& ui);
};

}  // namespace engine::ui
