#pragma once
// Component: behaviour attached to a game object; the scene calls its lifecycle hooks
// (created, enabled, start, frame, fixed step, late frame, disabled, destroyed, focus).
#include <string>

#include "engine/async/Routine.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Scene;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& Owner() const;
    Scene& GetScene() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled and its object active in hierarchy.
    bool IsLive() const;
    bool HasStarted() const { return _started; }

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    /// Destroys this component alone, at once.
    void DestroyImmediate();

    /// The type's name without namespace, for automation and logs.
    virtual std::string TypeName() const;

protected:
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnStart() {}
    // The base versions mark the hook as unused, so the scene stops calling it.
    virtual void OnFrame() { _noFrame = true; }
    virtual void OnFixedStep() { _noFixedStep = true; }
    virtual void OnLateFrame() { _noLateFrame = true; }
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    virtual void OnFocus(bool /*focused*/) {}
    /// A child of this object was added, removed, reordered, (de)activated or destroyed.
    virtual void OnChildrenChanged() {}

private:
    friend class GameObject;
    friend class Scene;

    GameObject* _owner = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnabled ran and OnDisabled has not yet
    bool _pendingStart = false;
    bool _noFrame = false, _noFixedStep = false, _noLateFrame = false;
};

}  // namespace engine
