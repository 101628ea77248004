#pragma once
// PaintSurface: sits on the 3D view and records the presses that begin on it and
// their releases, in order, for the editor's per-frame painting step. A press that
// begins on a control over the view never reaches it, so it never paints.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

#include <functional>
#include <vector>

namespace app::SkinMaker {

class PaintSurface : public engine::Component, public engine::ui::IPointerDownHandler, public engine::ui::IPointerUpHandler {
public:
    struct Press {
        bool Down = false;  // a press began (else: the press ended)
        engine::Vec2 Position;
    };
    /// Runs when a press begins, before the frame's drags reach the view.
    std::function<void(engine::Vec2)> OnPressBegan;

    /// The presses and releases since the last call, oldest first.
    std::vector<Press> TakePresses();
    bool Held() const { return _held; }

    void OnPointerDown(engine::ui::PointerData& e) override;
    void OnPointerUp(engine::ui::PointerData& e) override;
    std::string TypeName() const override { return "PaintSurface"; }

protected:
    void OnDisabled() override;

private:
    std::vector<Press> _presses;
    bool _held = false;
};

}  // namespace app::SkinMaker
