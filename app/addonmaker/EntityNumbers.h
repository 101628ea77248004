#pragma once
// Numbers of entity files as the edit screen reads and shows them: invariant culture,
// single precision, shortest general form ("20", "0.25", "1.5").
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace app {

class EntityNumbers {
public:
    /// Optional sign, digits, an optional "." fraction, an optional exponent, blanks around.
    static std::optional<float> Parse(std::string_view text);
    /// A JSON number, or a string holding a number; none for anything else.
    static std::optional<float> Read(const nlohmann::ordered_json& value);
    /// Shortest text that reads back to the same float; exponent form only below 0.00001
    /// or from 1E+07 on.
    static std::string Format(float value);
};

}  // namespace app
