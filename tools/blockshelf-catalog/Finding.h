#pragma once
// One finding of check: where, which rule, how bad, and what to do.
#include <string>

namespace catalog_tool {

enum class Severity {
    Error,    // the app would fail, show nothing or lose the item
    Warning,  // the app copes, but the publisher probably made a mistake
};

struct Finding {
    std::string File;  // storage-relative path of the file the finding is about
    std::string Item;  // the item's source path or name; "" for the file as a whole
    std::string Rule;  // a stable id, documented in docs/publishing.md
    Severity Level = Severity::Error;
    std::string Message;
};

inline const char* SeverityName(Severity s) { return s == Severity::Error ? "error" : "warning"; }

}  // namespace catalog_tool
