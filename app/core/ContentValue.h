#pragma once
// One member value of a catalog item as the reader found it: null, text (strings, and
// numbers as their decimal text), a list of texts, or something else kept as raw JSON.
// Texts and lists are views into the storage of the Content they came from.
#include <cstdint>
#include <span>
#include <string_view>

namespace app {

struct ContentValue {
    enum class Kind : uint8_t { Null, Text, List, Other };

    Kind ValueKind = Kind::Null;
    static constexpr uint32_t ALL_TEXT = UINT32_MAX;
    // List: the index of the first element without text (null, object...), kept empty.
    uint32_t NonTextElement = ALL_TEXT;
    std::string_view Text;  // Text: the text; Other: the raw JSON
    std::span<const std::string_view> Elements;  // List: each element's text
};

}  // namespace app
