#pragma once
// Scene: owns the object tree and runs one frame in the engine's fixed phase order:
// clocks, fixed steps, input, start, frame, tweens, routines, async pump, start,
// late frame, deferred destruction, layout and drawing.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/async/RoutineScheduler.h"
#include "engine/core/Event.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class MainThreadQueue;

class Scene {
public:
    explicit Scene(MainThreadQueue& queue);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The scene root: an unnamed object that is never destroyed (its children are).
    GameObject& Root() { return *_root; }
    FrameClock& Clock() { return _clock; }
    const FrameClock& Clock() const { return _clock; }
    RoutineScheduler& Routines() { return _routines; }
    TweenManager& Tweens() { return _tweens; }

    /// Runs one whole frame that lasted `realElapsed` seconds.
    void RunFrame(double realElapsed);

    /// Sends the focus callback to every live component.
    void SendFocus(bool focused);
    bool HasFocus() const { return _focused; }

    /// Destroys every object at once (callbacks run), as an orderly quit does.
    void DestroyAll();

    // Hooks of the toolkit and hosts: input (phase 3), layout (12), draw (12, after layout).
    Event<> InputPhase;
    Event<> LayoutPhase;
    Event<> DrawPhase;
    /// Raised last in every frame (the settings autosave ticks here).
    Event<> EndPhase;

    /// Runs fn, logging an exception as an error of `what` instead of letting it escape.
    static void Invoke(Component& c, std::string_view what, const std::function<void()>& fn);

    size_t ObjectCount() const;

private:
    friend class GameObject;
    friend class Component;

    void Awaken(Component& c);   // created (once), enabled, queued for start
    void Disable(Component& c);  // disabled, if enabled was called
    void QueueDestroy(GameObject& o);
    void DestroyNow(GameObject& o);
    void DestroyComponentNow(Component& c);
    void RunStarts();
    void CollectLive(GameObject& o, std::vector<Component*>& out);
    enum class Hook { Frame, FixedStep, LateFrame };
    void RunHook(Hook hook);
    void ReleaseGraveyard();

    MainThreadQueue& _queue;
    FrameClock _clock;
    RoutineScheduler _routines;
    TweenManager _tweens;
    std::unique_ptr<GameObject> _root;
    std::vector<Ref<Component>> _pendingStart;
    std::vector<Ref<GameObject>> _pendingDestroy;
    // Destroyed objects and components live on until the frame's end, so that code
    // still on the stack for them (a handler destroying its own object) stays valid.
    std::vector<std::unique_ptr<GameObject>> _graveyard;
    std::vector<std::unique_ptr<Component>> _componentGraveyard;
    std::vector<Component*> _scratch;
    // Started components whose per-frame hooks may do something, in start order. Dead
    // ones are dropped just before the graveyard frees them.
    std::vector<Component*> _ticking;
    bool _focused = true;
};

}  // namespace engine
