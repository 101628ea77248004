#pragma once
// Checks on paths that come from the catalog before they reach the file system or a request.
#include <filesystem>
#include <string>
#include <string_view>

namespace app {

class StoragePath {
public:
    /// A storage-relative path: not empty, no leading slash, no "..", no backslash, no NUL.
    static bool IsSafeRelative(std::string_view path);
    /// `local` names a file strictly inside `root` (lexically; ".." anywhere is refused).
    static bool IsInside(const std::filesystem::path& root, std::string_view local);
};

}  // namespace app
