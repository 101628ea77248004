#include "engine/host/QuitGuard.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {
namespace {

// One per process: there is one window and one quit.
QuitGuard::Guard& CurrentGuard() {
    static QuitGuard::Guard guard;
    return guard;
}
bool confirmed = false;

}  // namespace

void QuitGuard::Set(Guard guard) {
    CurrentGuard() = std::move(guard);
    confirmed = false;
}

bool QuitGuard::Ask() {
    if (confirmed || !CurrentGuard()) return true;
    try {
        return CurrentGuard()();
    } catch (const std::exception& e) {
        // A guard that fails must not keep the user from quitting.
        Log::Error("Asking before the quit failed: {}", e.what());
        return true;
    }
}

void QuitGuard::Confirm() { confirmed = true; }

bool QuitGuard::Confirmed() { return confirmed; }

}  // namespace engine
