#pragma once
// How check prints its findings: grouped by file for people, one JSON document for tools.
#include <iosfwd>
#include <vector>

#include "tools/blockshelf-catalog/Finding.h"

namespace catalog_tool {

class CheckReport {
public:
    static void PrintText(std::ostream& out, const std::vector<Finding>& findings);
    /// {"findings": [{"file", "item", "rule", "severity", "message"}, ...], "errors": N, "warnings": N}
    static void PrintJson(std::ostream& out, const std::vector<Finding>& findings);
    static size_t Errors(const std::vector<Finding>& findings);
};

}  // namespace catalog_tool
