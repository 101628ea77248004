/*
 * Wraps the linked-in version constants as strings and joins them into one line.
 */
#include "engine/version/BuildVersion.h"

namespace engine {

namespace build_version {
// Without `extern` a const pointer at namespace scope would have internal linkage.
extern const char* const PROJECT;
extern const char* const COMMIT;
}  // namespace build_version

std::string BuildVersion::Project() { return build_version::PROJECT; }

std::string BuildVersion::Commit() { return build_version::COMMIT; }

std::string BuildVersion::Line(const std::string& program) {
    std::string line = program + " " + Project();
    if (const std::string commit = Commit(); !commit.empty()) line += " (commit " + commit + ")";
    return line;
}

}  // namespace engine
