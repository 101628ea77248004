#include "engine/io/JsonNesting.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// The scan state between bytes: inside a string or not, and the depth outside strings.
struct Scan {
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
            return Bracket(c);
        }
        return false;
    }

    // A bracket outside strings.
    bool Bracket(char c) {
        if (c == '[' || c == '{') return ++Depth > Limit;
        if ((c == ']' || c == '}') && Depth > 0) --Depth;
        return false;
    }
};

#if defined(__SSE2__)
// Which of 64 bytes are quotes, backslashes and brackets, one bit per byte.
struct BlockMasks {
    uint64_t Quotes = 0, Backslashes = 0, Brackets = 0;

    explicit BlockMasks(const char* p) {
        const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\');
        // '[' and '{', ']' and '}' differ only in 0x20, and no other byte maps onto them.
        const __m128i lower = _mm_set1_epi8(0x20), open = _mm_set1_epi8('{'), close = _mm_set1_epi8('}');
        for (int i = 0; i < 4; ++i) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
            const __m128i folded = _mm_or_si128(block, lower);
            const int shift = 16 * i;
            Quotes |= uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(block, quote)))) << shift;
            Backslashes |= uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(block, backslash)))) << shift;
            Brackets |= uint64_t(unsigned(_mm_movemask_epi8(
                            _mm_or_si128(_mm_cmpeq_epi8(folded, open), _mm_cmpeq_epi8(folded, close)))))
                        << shift;
        }
    }
};

// Bit i set when an odd number of bits 0..i are set: with quotes, "after byte i, inside".
uint64_t PrefixXor(uint64_t bits) {
    bits ^= bits << 1;
    bits ^= bits << 2;
    bits ^= bits << 4;
    bits ^= bits << 8;
    bits ^= bits << 16;
    bits ^= bits << 32;
    return bits;
}
#endif

}  // namespace

std::optional<size_t> FindTooDeepNesting(std::string_view text, size_t limit) {
    Scan scan{limit};
    const char* p = text.data();
    const char* const end = p + text.size();
#if defined(__SSE2__)
    // Sixty-four bytes at a time. Without a backslash near, every quote opens or closes a
    // string, so which bytes are inside follows from the quotes alone; only the brackets
    // outside strings need a look. Blocks with escapes go quote by quote.
    for (; end - p >= 64; p += 64) {
        const BlockMasks masks(p);
        if (masks.Backslashes != 0 || (p != text.data() && p[-1] == '\\')) {
            for (uint64_t hits = masks.Quotes | masks.Brackets; hits != 0; hits &= hits - 1) {
                const char* at = p + __builtin_ctzll(hits);
                if (scan.Step(at)) return size_t(at - text.data());
            }
            continue;
        }
        const uint64_t inside = PrefixXor(masks.Quotes) ^ (scan.InString ? ~uint64_t(0) : 0);
        for (uint64_t outside = masks.Brackets & ~inside; outside != 0; outside &= outside - 1) {
            const char* at = p + __builtin_ctzll(outside);
            if (scan.Bracket(*at)) return size_t(at - text.data());
        }
        scan.InString = (inside >> 63) != 0;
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
