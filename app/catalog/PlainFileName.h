#pragma once
// The one rule for a name from outside that becomes a single file name (a mob's files):
// not empty, not "." or "..", no separator, ":" or control character.
#include <string_view>

namespace app {

inline bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || b < 0x20 || b == 0x7F) return false;
    }
    return true;
}

}  // namespace app
