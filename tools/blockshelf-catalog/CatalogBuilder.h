#pragma once
// build: turns a source folder into the app folder the app reads (docs/publishing.md).
#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/blockshelf-catalog/CatalogFiles.h"

namespace catalog_tool {

struct BuildOptions {
    std::filesystem::path Source;
    std::filesystem::path Out;
    CatalogFiles Files;
    unsigned Jobs = 0;  // 0: every hardware thread
};

struct [[nodiscard]] BuildResult {
    size_t Written = 0;    // files written (made or replaced)
    size_t Unchanged = 0;  // files whose bytes were already right
    size_t Removed = 0;    // outputs of the last build that this source no longer makes
    std::vector<std::string> Errors;    // the build could not do what the source asks
    std::vector<std::string> Warnings;  // done, but probably not what was meant
};

class CatalogBuilder {
public:
    /// Progress and messages go to `log`; `terminal` picks the bar over plain lines.
    static BuildResult Build(const BuildOptions& options, std::ostream& log, bool terminal);
};

}  // namespace catalog_tool
