#pragma once
// The servers file: a JSON array of server records, in file order.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/ServersContent.h"

namespace app {

class ServersParser {
public:
    /// Throws ContentError for an unreadable file, bad JSON, an empty file, null, a root
    /// that is not an array, an element that is not an object, or a member that is not text.
    /// Missing or null members stay nullopt.
    static std::vector<ServersContent> ReadFile(const std::filesystem::path& file);
    static std::vector<ServersContent> ReadText(std::string_view text, const std::string& fileName);
};

}  // namespace app
