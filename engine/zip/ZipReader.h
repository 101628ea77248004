#pragma once
// Reads the entry list of a ZIP archive, checking its directory against its entries.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ZipReader {
public:
    /// The archive's entry names in directory order, or none with the reason in `error`
    /// (missing, empty, not a ZIP, inconsistent directory).
    static std::optional<std::vector<std::string>> EntryNames(const std::filesystem::path& archive, std::string& error);
};

}  // namespace engine
