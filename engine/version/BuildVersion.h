#pragma once
// The version of this build, as every program prints it for --version.
#include <string>

namespace engine {

class BuildVersion {
public:
    /// The project's version, e.g. "0.1.0".
    static std::string Project();
    /// The commit the build was made from ("-dirty" appended when the tree had changes);
    /// empty when the sources were not a git checkout.
    static std::string Commit();
    /// "<program> 0.1.0 (commit 1a2b3c4d5e6f)", or without the parenthesis.
    static std::string Line(const std::string& program);
};

}  // namespace engine
