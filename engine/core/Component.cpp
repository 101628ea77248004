/*
 * Connects a component to its object and scene, which does the actual lifecycle and routine work.
 * The scene is reached through Owner(), which throws for a destroyed or unattached component, so
 * the stop and destroy methods test IsAlive first and leave a dead component alone.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject& Component::Owner() const {
    if (!IsAlive() || !_owner) throw MissingObject("The component has been destroyed but it is still being accessed");
    return *_owner;
}

Scene& Component::GetScene() const { return Owner().GetScene(); }

bool Component::IsLive() const { return IsAlive() && _enabled && _owner && _owner->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled || !IsAlive()) return;
    // Stored before the scene is told, so code reached from there sees the new state. Under an
    // inactive object only the flag changes.
    _enabled = enabled;
    if (!_owner->ActiveInHierarchy()) return;
    if (enabled) GetScene().Awaken(*this);
    else GetScene().Disable(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) { return GetScene().Routines().Start(*this, std::move(routine)); }

void Component::StopRoutine(RoutineHandle& handle) {
    if (handle && IsAlive()) GetScene().Routines().Stop(handle);
    handle = RoutineHandle();
}

void Component::StopAllRoutines() {
    if (IsAlive()) GetScene().Routines().StopAllOwnedBy(*this);
}

void Component::DestroyImmediate() {
    if (IsAlive()) GetScene().DestroyComponentNow(*this);
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    auto colon = name.rfind("::");
    // For engine::Door, rfind gives 6 and the result starts at 8: Door.
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace engine
