#pragma once
// Ref<T>: a weak handle to an engine object. It reads as null once the object is
// destroyed; dereferencing it then throws MissingObject.
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _ptr(object), _life(object ? object->Life() : nullptr) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _ptr(other.Raw()), _life(other.Token()) {}

    bool Valid() const { return _ptr && _life && _life->Alive; }
    explicit operator bool() const { return Valid(); }
    bool operator==(std::nullptr_t) const { return !Valid(); }

    /// The object, or nullptr when it is gone.
    T* Get() const { return Valid() ? _ptr : nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    /// Two handles are equal when they name the same object (destroyed or not).
    template <typename U>
    bool operator==(const Ref<U>& other) const { return static_cast<const void*>(_ptr) == static_cast<const void*>(other.Raw()); }

    template <typename U>
    Ref<U> As() const {
        U* cast = dynamic_cast<U*>(Get());
        return cast ? Ref<U>(cast) : Ref<U>();
    }

    // For conversions between handle types only.
    T* Raw() const { return _ptr; }
    const std::shared_ptr<LifeToken>& Token() const { return _life; }

private:
    T& Checked() const {
        if (!Valid()) throw MissingObject("The object has been destroyed but it is still being accessed");
        return *_ptr;
    }

    T* _ptr = nullptr;
    std::shared_ptr<LifeToken> _life;
};

}  // namespace engine
