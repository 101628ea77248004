#pragma once
// PointerSet: a set of object addresses in one flat table (open addressing, linear
// probing). A node-based set of 100,000 entries spread its nodes over the heap, and
// growing it touched each of them in one frame (tens of milliseconds); here growing
// re-inserts from one block into another.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

template <typename T>
class PointerSet {
public:
    /// Adds p (never null); true when it was not there.
    bool Insert(const T* p) {
        if ((_size + 1) * 2 > _slots.size()) Grow();
        if (!Place(_slots, p)) return false;
        ++_size;
        return true;
    }
    bool Contains(const T* p) const {
        if (_slots.empty()) return false;
        const size_t mask = _slots.size() - 1;
        for (size_t i = Hash(p) & mask;; i = (i + 1) & mask) {
            if (_slots[i] == p) return true;
            if (!_slots[i]) return false;
        }
    }
    size_t Size() const { return _size; }
    void Clear() {
        _slots.clear();
        _size = 0;
    }

private:
    static size_t Hash(const T* p) {
        // Addresses share their low bits (alignment); the multiply spreads the rest.
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(p) >> 4) * 0x9E3779B97F4A7C15ull >> 16);
    }
    static bool Place(std::vector<const T*>& slots, const T* p) {
        const size_t mask = slots.size() - 1;
        for (size_t i = Hash(p) & mask;; i = (i + 1) & mask) {
            if (slots[i] == p) return false;
            if (!slots[i]) {
                slots[i] = p;
                return true;
            }
        }
    }
    void Grow() {
        std::vector<const T*> bigger(_slots.empty() ? 16 : _slots.size() * 2, nullptr);
        for (const T* p : _slots)
            if (p) Place(bigger, p);
        _slots.swap(bigger);
    }

    std::vector<const T*> _slots;
    size_t _size = 0;
};

}  // namespace engine
