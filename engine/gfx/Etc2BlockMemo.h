#pragma once
// The colour halves of blocks already searched in this share of a picture, by their
// pixels. Skins repeat blocks (sleeves, legs, the sides of a head): a block seen before
// takes its bytes from here instead of the search. The block encoder is a function of the
// pixels alone, so a hit writes exactly the bytes the search would.
//
// Only blocks that reach the search ask (a block the planar fit settles is cheaper than
// the look-up), and a share that finds nothing in its first blocks stops asking, so
// pictures without repeats (most icons, photos) pay for a few look-ups only.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <emmintrin.h>

namespace engine::etc2 {

class BlockMemo {
public:
    explicit BlockMemo(bool alphaAware) : alphaMask_(_mm_set1_epi32(alphaAware ? -1 : 0x00FFFFFF)) {}

    // False once the share has given up asking.
    bool Asking() const { return asking_; }

    // True when the block was searched before: its 8 colour bytes are copied to out.
    // Otherwise the block is remembered as pending, for Keep after its search.
    bool Find(const uint8_t* pixels, size_t stride, uint8_t* out) {
        // The rows stay in registers: staged through memory, the wide reads that follow
        // would wait for the narrow writes.
        __m128i rows[4];
        for (int y = 0; y < 4; ++y)
            rows[y] = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + y * stride)), alphaMask_);
        // Any mix will do (the rows are compared in full), as long as every byte moves the slot.
        const __m128i mix = _mm_add_epi32(_mm_add_epi32(rows[0], _mm_shuffle_epi32(rows[1], _MM_SHUFFLE(0, 3, 2, 1))),
                                          _mm_add_epi32(_mm_shuffle_epi32(rows[2], _MM_SHUFFLE(1, 0, 3, 2)),
                                                        _mm_shuffle_epi32(rows[3], _MM_SHUFFLE(2, 1, 0, 3))));
        const auto lo = static_cast<uint64_t>(_mm_cvtsi128_si64(mix));
        const auto hi = static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(mix, mix)));
        const uint64_t h = lo * 0x9E3779B97F4A7C15ull + hi * 0xC2B2AE3D27D4EB4Full;
        const unsigned slot = static_cast<unsigned>((h ^ (h >> 29)) * 0x165667B19E3779F9ull >> (64 - SLOT_BITS));
        Entry& entry = entries_[slot];
        if ((used_[slot / 64] >> (slot % 64)) & 1) {
            __m128i same = _mm_cmpeq_epi8(rows[0], entry.key[0]);
            for (int y = 1; y < 4; ++y) same = _mm_and_si128(same, _mm_cmpeq_epi8(rows[y], entry.key[y]));
            if (_mm_movemask_epi8(same) == 0xFFFF) {
                std::memcpy(out, entry.bytes, 8);
                ++hits_;
                return true;
            }
        }
        if (++misses_ >= GIVE_UP_AFTER && hits_ == 0) {
            asking_ = false;
            return false;
        }
        pending_ = slot;
        for (int y = 0; y < 4; ++y) entry.key[y] = rows[y];
        used_[slot / 64] &= ~(uint64_t{1} << (slot % 64));
        return false;
    }

    // The search's bytes for the block the last Find did not know.
    void Keep(const uint8_t* bytes) {
        if (!asking_) return;  // gave up at this block's Find
        std::memcpy(entries_[pending_].bytes, bytes, 8);
        used_[pending_ / 64] |= uint64_t{1} << (pending_ % 64);
    }

private:
    static constexpr int SLOT_BITS = 8;
    static constexpr unsigned SLOTS = 1u << SLOT_BITS;
    // A skin's first repeat comes within its first few dozen searched blocks; an icon without
    // repeats pays for this many look-ups (under 1 % of its time).
    static constexpr int GIVE_UP_AFTER = 64;
    struct Entry {
        __m128i key[4];
        uint8_t bytes[8];
    };
    const __m128i alphaMask_;
    bool asking_ = true;
    int hits_ = 0, misses_ = 0;
    unsigned pending_ = 0;
    uint64_t used_[SLOTS / 64] = {};
    Entry entries_[SLOTS];
};

}  // namespace engine::etc2
