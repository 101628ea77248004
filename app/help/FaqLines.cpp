/*
 * Cuts the text with one search per line feed and always adds the rest after the last one, so
 * empty text gives two empty lines.
 */
#include "app/help/FaqLines.h"

namespace app {

std::vector<std::string> SplitFaqLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (lines.size() % 2 != 0) lines.emplace_back();
    return lines;
}

}  // namespace app
