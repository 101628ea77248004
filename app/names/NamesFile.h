#pragma once
// The names file of the nickname generator: languages in file order, each with its
// names in file order, and the filter that picks names by length and history.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace app {

/// Language label and its names, in file order.
using NamesByLanguage = std::vector<std::pair<std::string, std::vector<std::string>>>;

/// Reads { "5mjyev_list": { "<language>": [ { "<key>": "<name>", ... }, ... ] } }; an
/// element's first member is the name. An element that is not an object with a text first
/// member, or a language whose names are not a list, is left out with a logged error.
/// Throws std::runtime_error on a missing file, text that is not JSON or nested too deep,
/// or no "5mjyev_list" object.
NamesByLanguage ReadNamesFile(const std::filesystem::path& file);

/// Length in UTF-16 code units (a code point above U+FFFF counts two).
size_t Utf16Length(std::string_view utf8);

enum class LengthRule { AtMost = 0, Exactly = 1, AtLeast = 2 };

struct NameFilter {
    int RuleIndex = 0;       // LengthRule; any other index applies no length rule
    bool HasLength = false;  // false: no length rule
    size_t Length = 0;
    size_t Min = 3, Max = 16;
};

/// The names that pass the length rule and the limits and are not in the history, in order.
std::vector<std::string> FilterNames(const std::vector<std::string>& names, const NameFilter& filter,
                                     const std::vector<std::string>& history);

}  // namespace app
