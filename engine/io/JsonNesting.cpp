#include "engine/io/JsonNesting.h"

#include <cstring>

namespace engine {

std::optional<size_t> FindTooDeepNesting(std::string_view text, size_t limit) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    size_t depth = 0;
    for (const char* p = begin; p < end;) {
        const char c = *p;
        if (c == '"') {
            // Strings are most of a catalog: jump from quote to quote.
            const char* from = p + 1;
            for (;;) {
                const auto* quote = static_cast<const char*>(std::memchr(from, '"', size_t(end - from)));
                if (!quote) return std::nullopt;  // unterminated: the parser reports it
                const char* run = quote;
                while (run > from && run[-1] == '\\') --run;
                from = quote + 1;
                if ((quote - run) % 2 == 0) break;  // not escaped
            }
            p = from;
            continue;
        }
        if (c == '[' || c == '{') {
            if (++depth > limit) return size_t(p - begin);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
        ++p;
    }
    return std::nullopt;
}

std::string TooDeepReason(size_t offset, size_t limit) {
    return "nested deeper than " + std::to_string(limit) + " levels (at byte " + std::to_string(offset + 1) + ")";
}

}  // namespace engine
