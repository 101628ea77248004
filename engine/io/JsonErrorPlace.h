#pragma once
// Where a JSON parse failed, as "line L, column C", without any of the text: the JSON
// library's own message quotes what it last read, which may be a secret.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

inline std::string JsonErrorPlace(std::string_view text, const nlohmann::json::parse_error& error) {
    size_t at = error.byte > 0 ? error.byte - 1 : 0;  // byte counts from 1
    if (at > text.size()) at = text.size();
    size_t line = 1, column = 1;
    for (size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace engine
