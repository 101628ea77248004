#pragma once
// PointerEvents: raises a pointer-down and a pointer-up event, with the pointer data,
// when a pointer goes down or up on its object's area (the carousel and the skin
// editor's view subscribe).
#include "engine/ui/PointerEventRelay.h"

namespace app {

class PointerEvents : public engine::ui::PointerEventRelay {
public:
    std::string TypeName() const override { return "PointerEvents"; }
};

}  // namespace app
