#pragma once
// PaintSurface: sits on the 3D view and records the presses that begin on it and
// their releases, in order, for the editor's per-frame painting step. A press that
// begins on a control over the view never reaches it, so it never paints. Each press
// and release says how many fingers are on the view then, so a second finger can turn
// the touch into a turn of the model.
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
        /// Pointers held on the view after this press or release (a press counts itself).
        int Fingers = 0;
    };
    /// Runs when a press begins, before the frame's drags reach the view, with the
    /// number of pointers now held on it.
    std::function<void(engine::Vec2, int fingers)> OnPressBegan;

    /// The presses and releases since the last call, oldest first.
    std::vector<Press> TakePresses();
    bool Held() const { return !_held.empty(); }
    int Fingers() const { return static_cast<int>(_held.size()); }

    void OnPointerDown(engine::ui::PointerData& e) override;
    void OnPointerUp(engine::ui::PointerData& e) override;
    std::string TypeName() const override { return "PaintSurface"; }

protected:
    void OnDisabled() override;

private:
    std::vector<Press> _presses;
    std::vector<int> _held;  // pointer ids
};

}  // namespace app::SkinMaker
