#pragma once
// An 8-bit RGBA pixel, the element of GetPixels32 / SetPixels32 arrays.
#include <cstdint>

namespace engine {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
};
static_assert(sizeof(Color32) == 4);

}  // namespace engine
