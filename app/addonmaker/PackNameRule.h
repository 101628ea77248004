#pragma once
// The behaviour pack's name: what the user typed (or the mob's display name) is the
// manifest's header name as it stands; the pack's folder and file get the same name with
// every path separator and control character replaced by "_".
#include <optional>
#include <string>

namespace app {

struct PackNameChoice {
    std::string HeaderName;  // the manifest's header name
    std::string FileName;    // folder and archive name (without ".mcpack")
    std::string Problem;     // why no pack can be written under it; empty when it can
};

class PackNameRule {
public:
    /// `typed` (the entity's "PackName") unless it is absent, empty or only white space;
    /// else the display name.
    static PackNameChoice Choose(const std::optional<std::string>& typed, const std::optional<std::string>& displayName);
    static std::string ToFileName(const std::string& name);
    static bool IsBlank(const std::string& text);
};

}  // namespace app
