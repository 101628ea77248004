#pragma once
// Pack and image names become folder and file names: only a single, plain name is
// accepted, so a writer never builds or deletes outside its own folder.
#include <string>
#include <string_view>

namespace app {

class PackNames {
public:
    static constexpr size_t MAX_FILE_NAME = 255;  // bytes, as the file systems hold

    /// Why `name` cannot be a file name, or "" when it can.
    static std::string Problem(std::string_view name);
    /// Throws std::invalid_argument naming `what` when `name` is not a plain file name.
    static void Require(std::string_view name, std::string_view what);
    /// Throws std::invalid_argument when a file name built from names is too long.
    static void RequireLength(std::string_view fileName, std::string_view what);
};

}  // namespace app
