/*
 * Holds one process-wide receiver and passes its verdict on a click back to the caller.
 */
#include "engine/host/SecondaryClick.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {
namespace {

SecondaryClick::Receiver& CurrentReceiver() {
    static SecondaryClick::Receiver receiver;
    return receiver;
}

}  // namespace

void SecondaryClick::Set(Receiver receiver) { CurrentReceiver() = std::move(receiver); }

bool SecondaryClick::Deliver(Vec2 screen) {
    // With no receiver set, the click counts as not taken, just as after a caught exception.
    if (!CurrentReceiver()) return false;
    try {
        return CurrentReceiver()(screen);
    } catch (const std::exception& e) {
        Log::Error("The right-click was not taken: {}", e.what());
        return false;
    }
}

}  // namespace engine
