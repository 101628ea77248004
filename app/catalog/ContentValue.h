#pragma once
// One member value of a catalog item as the reader found it: null, text (strings, and
// numbers as their decimal text), a list of texts, something else (a boolean as "true" or
// "false", an object as its JSON), or a text too long to take. Texts and lists are views
// into the storage of the Content they came from.
#include <cstdint>
#include <span>
#include <string_view>

namespace app {

struct ContentValue {
    enum class Kind : uint8_t { Null, Text, List, Other, TooLong };

    Kind ValueKind = Kind::Null;
    // Text: the text. List and Other: the value's JSON as the file wrote it (blanks
    // included); ContentText makes it compact.
    std::string_view Text;
    std::span<const std::string_view> Elements;  // List: each element's text
};

}  // namespace app
