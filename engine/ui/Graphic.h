#pragma once
// Graphic: something drawn in a rect with a colour tint; a raycast target unless told
// otherwise. Subclasses say what they draw.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class DrawContext;
class RectTransform;

class Graphic : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float a) { _color.a = a; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool on) { _raycastTarget = on; }

    /// A control's state tint (pressed) multiplied over the colour when drawn.
    void SetStateTint(Color tint) { _stateTint = tint; }
    Color StateTint() const { return _stateTint; }
    /// The colour to draw with.
    Color DrawColor() const { return _color * _stateTint; }

    RectTransform& Rect() const;
    virtual void Draw(DrawContext& ctx) const = 0;

private:
    Color _color = Color::White();
    Color _stateTint = Color::White();
    bool _raycastTarget = true;
};

}  // namespace engine::ui
