#pragma once
// The right mouse button, for the few places that give it a meaning of their own (the
// skin maker picks a colour with it): the app sets one receiver; the window host hands
// it each right-button press at its screen point (pixels, origin bottom-left). It is no
// pointer press: controls under it are not pressed.
#include <functional>

#include "engine/core/Math.h"

namespace engine {

class SecondaryClick {
public:
    /// True when the receiver acted on the click.
    using Receiver = std::function<bool(Vec2 screen)>;
    static void Set(Receiver receiver);
    /// A right-button press; false when nothing took it. A receiver that throws is
    /// logged and counts as not taken.
    static bool Deliver(Vec2 screen);
};

}  // namespace engine
