#pragma once
// One member value of a catalog item as the reader found it: null, text (strings, and
// numbers as their decimal text), a list of texts, or something else kept as raw JSON.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct ContentValue {
    enum class Kind : uint8_t { Null, Text, List, Other };

    Kind ValueKind = Kind::Null;
    std::string Text;  // Text: the text; Other: the raw JSON
    // List: each element's text; an element without one (null, object...) is kept empty
    // and the first such index noted.
    std::vector<std::string> Elements;
    static constexpr uint32_t ALL_TEXT = UINT32_MAX;
    uint32_t NonTextElement = ALL_TEXT;
};

}  // namespace app
