#pragma once
// Selectable: base of the controls; interactable on its own and through its canvas
// groups, with a pressed and a hovered look on its target graphic.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class Graphic;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    /// Live, interactable and not disabled by an enclosing canvas group.
    bool IsInteractable() const;

    /// The graphic tinted when pressed or disabled (usually the background).
    void SetTargetGraphic(Graphic* g) { _target = g; }
    Graphic* TargetGraphic() const { return _target.Get(); }
    bool IsPressed() const { return _pressed; }
    /// The mouse is over it (the event system sets it).
    void SetHovered(bool hovered);
    bool IsHovered() const { return _hovered; }

    void OnPointerDown(PointerData& e) override;
    void OnPointerUp(PointerData& e) override;

protected:
    void OnDisabled() override;

private:
    void SetPressed(bool pressed);
    void ApplyTint();

    bool _interactable = true;
    bool _pressed = false;
    bool _hovered = false;
    Ref<Graphic> _target;
};

}  // namespace engine::ui
