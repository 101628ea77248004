#pragma once
// The one shared random generator; seedable so tests can repeat a run.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = std::random_device{}()) : _rng(seed) {}
    void Seed(uint64_t seed) { _rng.seed(seed); }
    /// Uniform in [min, max) — the upper bound is exclusive; Range(a, a) is a.
    int Range(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max - 1)(_rng);
    }
    /// Uniform float in [min, max].
    float Range(float min, float max) { return std::uniform_real_distribution<float>(min, max)(_rng); }
    std::mt19937_64& Engine() { return _rng; }

private:
    std::mt19937_64 _rng;
};

}  // namespace engine
