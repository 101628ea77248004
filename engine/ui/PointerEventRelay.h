#pragma once
// PointerEventRelay: passes the pointer down and up events of its object on to
// whoever subscribes (e.g. a hold-to-repeat behaviour elsewhere).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class PointerEventRelay : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    Event<const PointerData&> OnDown;
    Event<const PointerData&> OnUp;

    void OnPointerDown(PointerData& e) override { OnDown.Raise(e); }
    void OnPointerUp(PointerData& e) override { OnUp.Raise(e); }
    std::string TypeName() const override { return "PointerEventRelay"; }
};

}  // namespace engine::ui
