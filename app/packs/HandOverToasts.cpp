/*
 * Picks the toast for a hand-over failure; causes without advice of their own leave the switch and
 * get NOTHING.
 */
#include "app/packs/HandOverToasts.h"

namespace app {

const char* HandOverToasts::For(engine::HandOverFailure failure) {
    switch (failure) {
        case engine::HandOverFailure::NotStarted: return NO_OPENER;
        case engine::HandOverFailure::ExitStatus: return REFUSED;
        case engine::HandOverFailure::NoExit:
        case engine::HandOverFailure::NoPath:
        case engine::HandOverFailure::None: break;
    }
    return NOTHING;
}

}  // namespace app
