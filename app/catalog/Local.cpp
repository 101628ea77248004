/*
 * Computes the root path on first request and then returns the same string until a reset, whatever
 * happens to the runtime in between.
 */
#include "app/catalog/Local.h"

#include "engine/core/Runtime.h"

#include <optional>

namespace app {

namespace {
std::optional<std::string>& Cached() {
    static std::optional<std::string> path;
    return path;
}
}  // namespace

const std::string& Local::Path() {
    auto& path = Cached();
    if (!path) path = engine::Runtime::Current().CacheFolder().string() + "/";
    return *path;
}

void Local::ResetForTests() { Cached().reset(); }

}  // namespace app
