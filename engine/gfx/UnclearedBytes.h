#pragma once
// A byte vector whose resize leaves new bytes as they come (no zeroing): for buffers that
// are written whole right after, such as an encoder's output, where clearing first would
// be a serial pass over memory the workers are about to fill.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

template <class T>
struct DefaultInitAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = DefaultInitAllocator<U>;
    };
    DefaultInitAllocator() = default;
    template <class U>
    DefaultInitAllocator(const DefaultInitAllocator<U>&) noexcept {}
    // Value-initialisation (resize(n), vector(n)) becomes default-initialisation.
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        std::allocator_traits<std::allocator<T>>::construct(static_cast<std::allocator<T>&>(*this), p,
                                                            std::forward<Args>(args)...);
    }
};

using UnclearedBytes = std::vector<uint8_t, DefaultInitAllocator<uint8_t>>;

}  // namespace engine
