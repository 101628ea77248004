/*
 * Plain text checks that accept or refuse catalog paths, run before a path is used and without
 * touching the file system.
 */
#include "app/remote/StoragePath.h"

namespace app {

namespace fs = std::filesystem;

namespace {
bool HasDotDot(std::string_view path) {
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        // Only a whole segment counts: "a/../b" is refused, "a..b" passes.
        if (path.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}
}  // namespace

bool StoragePath::IsSafeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    return !HasDotDot(path);
}

bool StoragePath::IsInside(const fs::path& root, std::string_view local) {
    if (local.empty() || local.find('\0') != std::string_view::npos || local.find('\\') != std::string_view::npos) return false;
    if (HasDotDot(local)) return false;
    fs::path base = root.lexically_normal();
    fs::path file = fs::path(local).lexically_normal();
    // Compared by component, not by text prefix: with root "/c/cache", "/c/cache2/f" gives
    // "../cache2/f" and is refused, while "/c/cache/f" gives "f".
    auto rel = file.lexically_relative(base);
    if (rel.empty() || rel == ".") return false;
    return *rel.begin() != "..";
}

}  // namespace app
