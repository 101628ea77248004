#include "engine/io/JsonNesting.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// The scan state between bytes: inside a string or not, and the depth outside strings.
struct Scan {
    const char* Begin;
    size_t Limit;
    size_t Depth = 0;
    bool InString = false;

    // One byte that may matter; true when it opens a level past the limit.
    bool Step(const char* p) {
        const char c = *p;
        if (c == '"') {
            if (!InString) {
                InString = true;
            } else {
                const char* run = p;
                while (run[-1] == '\\') --run;      // the opening quote stops the run
                if ((p - run) % 2 == 0) InString = false;  // not escaped
            }
        } else if (!InString) {
            if (c == '[' || c == '{') return ++Depth > Limit;
            if ((c == ']' || c == '}') && Depth > 0) --Depth;
        }
        return false;
    }
};

}  // namespace

std::optional<size_t> FindTooDeepNesting(std::string_view text, size_t limit) {
    Scan scan{text.data(), limit};
    const char* p = text.data();
    const char* const end = p + text.size();
#if defined(__SSE2__)
    // Sixteen bytes at a time: only quotes and brackets need a look; most bytes are text.
    const __m128i quote = _mm_set1_epi8('"'), open = _mm_set1_epi8('['), close = _mm_set1_epi8(']');
    const __m128i brace = _mm_set1_epi8('{'), unbrace = _mm_set1_epi8('}');
    for (; end - p >= 16; p += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(block, quote), _mm_or_si128(_mm_cmpeq_epi8(block, open), _mm_cmpeq_epi8(block, close)));
        hits = _mm_or_si128(hits, _mm_or_si128(_mm_cmpeq_epi8(block, brace), _mm_cmpeq_epi8(block, unbrace)));
        for (unsigned mask = unsigned(_mm_movemask_epi8(hits)); mask != 0; mask &= mask - 1) {
            const char* at = p + __builtin_ctz(mask);
            if (scan.Step(at)) return size_t(at - text.data());
        }
    }
#endif
    for (; p < end; ++p)
        if (scan.Step(p)) return size_t(p - text.data());
    return std::nullopt;
}

std::string TooDeepReason(size_t offset, size_t limit) {
    return "nested deeper than " + std::to_string(limit) + " levels (at byte " + std::to_string(offset + 1) + ")";
}

}  // namespace engine
