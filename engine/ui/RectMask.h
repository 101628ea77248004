#pragma once
// RectMask: clips the drawing and the hit testing of its object's descendants to its
// rect (a scroll view's viewport).
#include "engine/core/Component.h"

namespace engine::ui {

class RectMask : public Component {
public:
    std::string TypeName() const override { return "RectMask"; }
};

}  // namespace engine::ui
