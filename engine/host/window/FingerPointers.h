#pragma once
// Gives each finger on a touch screen a pointer id of the event system while it is down:
// the lowest one free, so a lone finger is pointer 0 as the mouse is, and a second finger
// that lands while the first is down is pointer 1.
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class FingerPointers {
public:
    /// The pointer id of a finger that touched down (its old one if it was down already).
    int Down(int64_t finger);
    /// The pointer id of a finger that is down, or nothing.
    std::optional<int> Find(int64_t finger) const;
    /// Frees the finger's id; nothing for a finger that was not down.
    std::optional<int> Up(int64_t finger);

private:
    struct Held {
        int64_t Finger;
        int Pointer;
    };
    std::vector<Held> _held;
};

}  // namespace engine
