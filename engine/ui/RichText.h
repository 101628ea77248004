#pragma once
// Splits a label into colour runs for <color=NAME> and <color=#RRGGBB[AA]> tags (they
// nest); tags that are unknown or unclosed stay as literal text.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {

struct TextSegment {
    std::string Text;
    std::optional<Color> Tint;  // none: the label's colour
};

class RichText {
public:
    static std::vector<TextSegment> Parse(const std::string& text, bool rich);
    [[nodiscard]] static std::optional<Color> ParseColor(const std::string& value);
    /// The text with the recognised tags removed.
    static std::string Plain(const std::string& text);
};

}  // namespace engine::ui
