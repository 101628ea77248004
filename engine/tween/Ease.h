#pragma once
// Easing curves of the tweening package; the default is quadratic out.
namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack };

constexpr Ease DEFAULT_EASE = Ease::OutQuad;

constexpr float Evaluate(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::OutBack: {
        constexpr float s = 1.70158f;
        float u = t - 1;
        return 1 + (s + 1) * u * u * u + s * u * u;
    }
    }
    return t;
}

}  // namespace engine
