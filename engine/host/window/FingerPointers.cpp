/*
 * Keeps a small list of the fingers now down, each with its pointer id; Down adds an entry, Find
 * reads it and Up removes it.
 */
#include "engine/host/window/FingerPointers.h"

#include <algorithm>

namespace engine {

int FingerPointers::Down(int64_t finger) {
    if (auto id = Find(finger)) return *id;
    int id = 0;
    while (std::any_of(_held.begin(), _held.end(), [&](const Held& h) { return h.Pointer == id; })) ++id;
    _held.push_back({finger, id});
    return id;
}

std::optional<int> FingerPointers::Find(int64_t finger) const {
    for (const Held& h : _held)
        if (h.Finger == finger) return h.Pointer;
    return std::nullopt;
}

std::optional<int> FingerPointers::Up(int64_t finger) {
    auto it = std::find_if(_held.begin(), _held.end(), [&](const Held& h) { return h.Finger == finger; });
    if (it == _held.end()) return std::nullopt;
    const int id = it->Pointer;
    _held.erase(it);
    return id;
}

}  // namespace engine
