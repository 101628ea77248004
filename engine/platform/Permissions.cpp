/*
 * Answers yes to every permission query and logs only the run's first request, whichever
 * permission it names.
 */
#include "engine/platform/Permissions.h"

#include "engine/core/Log.h"

namespace engine {

bool Permissions::IsGranted(std::string_view) { return true; }

void Permissions::Request(std::string_view permission) {
    static bool noted = false;
    if (noted) return;
    noted = true;
    Log::Info("Permission {} not asked: the desktop has no runtime permissions", permission);
}

}  // namespace engine
