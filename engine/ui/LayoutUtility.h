#pragma once
// Reads an object's layout properties by combining its layout sources: the highest
// priority source with a value ≥ 0 wins, the largest value within that priority.
namespace engine {
class GameObject;
}

namespace engine::ui {

class LayoutUtility {
public:
    static float Min(const GameObject& o, int axis);
    /// max(min, preferred).
    static float Preferred(const GameObject& o, int axis);
    static float Flexible(const GameObject& o, int axis);
};

}  // namespace engine::ui
