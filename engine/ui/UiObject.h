#pragma once
// Helpers to build UI trees: an object with a rect under a parent, a canvas root.
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class RectTransform;

/// The object's rect, added if missing.
RectTransform& AddRect(GameObject& object);
/// A new last child of `parent` with a rect (centred, 100 × 100 units).
GameObject& CreateUiObject(GameObject& parent, const std::string& name);
/// A new child stretched over `parent` (both offsets 0).
GameObject& CreateStretched(GameObject& parent, const std::string& name);
/// A canvas with a scaler (reference 1080 × 1920, weight `match`) under `parent`.
GameObject& CreateCanvas(GameObject& parent, const std::string& name, float match = 0);

}  // namespace engine::ui
