/*
 * Keeps one process-wide receiver that Set replaces and Deliver calls directly, so the receiver
 * has finished, or thrown, by the time Deliver returns.
 */
#include "engine/host/FileDrop.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {
namespace {

// One per process: there is one window.
FileDrop::Receiver& CurrentReceiver() {
    static FileDrop::Receiver receiver;
    return receiver;
}

}  // namespace

void FileDrop::Set(Receiver receiver) { CurrentReceiver() = std::move(receiver); }

void FileDrop::Deliver(const std::string& path) {
    if (!CurrentReceiver()) {
        Log::Info("A file was dropped on the window; nothing takes files here: {}", path);
        return;
    }
    // Stops only what derives from std::exception; anything else thrown reaches the caller.
    try {
        CurrentReceiver()(path);
    } catch (const std::exception& e) {
        Log::Error("The dropped file {} was not taken: {}", path, e.what());
    }
}

}  // namespace engine
