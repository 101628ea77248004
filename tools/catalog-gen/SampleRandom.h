#pragma once
// A small seeded generator (SplitMix64) whose sequence is the same on every platform and
// standard library, so a seed always gives the same catalog bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace catalog_gen {

class SampleRandom {
public:
    explicit SampleRandom(uint64_t seed) : _state(seed) {}

    uint64_t Next() {
        uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// Uniform in [0, n); n > 0.
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
    template <typename T>
    const T& Pick(const std::vector<T>& items) { return items[Below(static_cast<int>(items.size()))]; }

private:
    uint64_t _state;
};

}  // namespace catalog_gen
