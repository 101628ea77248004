#pragma once
// Builds the behaviour pack of one mob from its local files and hands it to the game.
#include <string>

namespace app {

struct MobModel;

class AddonMakerUtils {
public:
    /// The pack from the mob's local entity file and picture, named by the entity's
    /// "PackName" (or the display name). A name that cannot name a file is refused with a
    /// toast and nothing is written; the pack writer's argument errors reach the caller.
    /// Returns the pack's path, or "" when nothing was installed.
    /// `toldOnSuccess`, when given, is shown once the game took the pack.
    static std::string InstallMod(const MobModel& mob, const std::string& toldOnSuccess = {});
};

}  // namespace app
