#pragma once
// The colour halves of blocks already searched in this share of a picture, by their
// pixels. Skins and textures repeat blocks (a skin's sleeves, a plank's grain): a block
// seen before takes its bytes from here instead of the search. The block encoder is a
// function of the pixels alone, so a hit writes exactly the bytes the search would.
//
// Only blocks that reach the search ask (a block the planar fit settles is cheaper than
// the look-up), and a share that finds nothing in its first blocks stops asking, so
// pictures without repeats (most icons, photos) pay for a few look-ups only.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine::etc2 {

class BlockMemo {
public:
    explicit BlockMemo(bool alphaAware) : alphaMask_(alphaAware ? ~uint64_t{0} : 0x00FFFFFF00FFFFFFull) {}

    // False once the share has given up asking.
    bool Asking() const { return asking_; }

    // True when the block was searched before: its 8 colour bytes are copied to out.
    // Otherwise the block is remembered as pending, for Keep after its search.
    bool Find(const uint8_t* pixels, size_t stride, uint8_t* out) {
        uint64_t words[8];
        for (int y = 0; y < 4; ++y) {
            std::memcpy(words + 2 * y, pixels + y * stride, 16);
            words[2 * y] &= alphaMask_;
            words[2 * y + 1] &= alphaMask_;
        }
        // Eight independent products summed: a short chain, and every byte moves the top bits.
        uint64_t h = 0;
        for (int i = 0; i < 8; ++i) h += (words[i] ^ (words[i] >> 29)) * KEYS[i];
        const unsigned slot = static_cast<unsigned>((h ^ (h >> 31)) * 0x9E3779B97F4A7C15ull >> (64 - SLOT_BITS));
        if ((used_[slot / 64] >> (slot % 64)) & 1) {
            uint64_t differ = 0;
            for (int i = 0; i < 8; ++i) differ |= words[i] ^ entries_[slot].key[i];
            if (differ == 0) {
                std::memcpy(out, entries_[slot].bytes, 8);
                ++hits_;
                return true;
            }
        }
        if (++misses_ >= GIVE_UP_AFTER && hits_ == 0) {
            asking_ = false;
            return false;
        }
        pending_ = slot;
        std::memcpy(entries_[slot].key, words, sizeof words);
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
    static constexpr uint64_t KEYS[8] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                                         0xD6E8FEB86659FD93ull, 0xFF51AFD7ED558CCDull, 0xC4CEB9FE1A85EC53ull,
                                         0x94D049BB133111EBull, 0xBF58476D1CE4E5B9ull};
    struct Entry {
        uint64_t key[8];
        uint8_t bytes[8];
    };
    const uint64_t alphaMask_;
    bool asking_ = true;
    int hits_ = 0, misses_ = 0;
    unsigned pending_ = 0;
    uint64_t used_[SLOTS / 64] = {};
    Entry entries_[SLOTS];
};

}  // namespace engine::etc2
