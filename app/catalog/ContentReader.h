#pragma once
// Reads the content file into a Content record with simdjson, keeping document order.
#include "app/catalog/Content.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace app {

class ContentReader {
public:
    /// Throws ContentError (file, member, reason) for an unreadable file, text that is
    /// not JSON, a root that is not an object (empty file, null) or a category,
    /// subgroup or item that is not an object. Missing categories stay nullopt.
    static Content ReadFile(const std::filesystem::path& file, const std::string& fileName);
    static Content ReadText(std::string_view text, const std::string& fileName);
};

}  // namespace app
