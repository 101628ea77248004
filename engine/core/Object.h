#pragma once
// Base of everything the engine can destroy: game objects, components, textures.
// Each object carries a life token; weak handles (Ref) read it to know "still exists".
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

/// Thrown when code calls into an object that has been destroyed.
class MissingObject : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct LifeToken {
    bool Alive = true;
};

class Object {
public:
    Object() : _life(std::make_shared<LifeToken>()) {}
    virtual ~Object() { _life->Alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsAlive() const { return _life->Alive; }
    const std::shared_ptr<LifeToken>& Life() const { return _life; }
    uint64_t InstanceId() const { return reinterpret_cast<uintptr_t>(_life.get()); }

protected:
    /// Marks the object destroyed for every handle; memory may live on a little longer.
    void MarkDestroyed() { _life->Alive = false; }

private:
    std::shared_ptr<LifeToken> _life;
};

}  // namespace engine
