#pragma once
// The servers file: a JSON array of server records, in file order.
#include "app/catalog/ServersContent.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class ServersParser {
public:
    /// Throws ContentError for an unreadable file, bad JSON, an empty file, null or a root
    /// that is not an array. An element that is not an object or holds a member too long
    /// to take is left out with a logged error. Missing or null members stay nullopt.
    static std::vector<ServersContent> ReadFile(const std::filesystem::path& file);
    static std::vector<ServersContent> ReadText(std::string_view text, const std::string& fileName);
};

}  // namespace app
