/*
 * Drives the object tree through frames and each component through its life. Awaken calls
 * OnCreated and OnEnabled and queues the component; RunStarts empties that queue, calls OnStart
 * and adds the component to _ticking, the list RunHook walks. Objects and components that are
 * removed pass into graveyards, which ReleaseGraveyard frees after pruning _ticking. Callbacks may
 * destroy or disable what is being worked on, so liveness is tested again after them.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/async/MainThreadQueue.h"
#include "engine/core/Log.h"

namespace engine {

Scene::Scene(MainThreadQueue& queue)
    : _queue(queue), _routines(_clock), _tweens(_clock), _root(std::make_unique<GameObject>(*this, "")) {}

Scene::~Scene() {
    DestroyAll();
    _routines.StopAll();
}

void Scene::Invoke(Component& c, std::string_view what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        // The callback may have destroyed its own component, so the owner's name is read only
        // while the component is alive.
        Log::Error("{} of {} on '{}' failed: {}", what, c.TypeName(), c.IsAlive() && c._owner ? c._owner->Name() : "?", e.what());
    } catch (...) {
        Log::Error("{} of {} failed with a non-standard exception", what, c.TypeName());
    }
}

// Flags are set before their callbacks, so a callback that throws or leads back here is not run
// twice. The conditions are tested again after OnCreated because it may destroy, disable or
// deactivate the component; a later call then picks up at OnEnabled.
void Scene::Awaken(Component& c) {
    if (!c.IsAlive() || !c._owner->ActiveInHierarchy()) return;
    if (!c._created) {
        c._created = true;
        Invoke(c, "OnCreated", [&] { c.OnCreated(); });
    }
    if (c.IsAlive() && c._enabled && !c._enabledCalled && c._owner->ActiveInHierarchy()) {
        c._enabledCalled = true;
        Invoke(c, "OnEnabled", [&] { c.OnEnabled(); });
        // A component enabled, disabled and enabled again before its start gets a single queue
        // entry thanks to _pendingStart.
        if (c.IsAlive() && !c._started && !c._pendingStart) {
            c._pendingStart = true;
            _pendingStart.emplace_back(&c);
        }
    }
}

void Scene::Disable(Component& c) {
    if (!c.IsAlive() || !c._enabledCalled) return;
    c._enabledCalled = false;
    Invoke(c, "OnDisabled", [&] { c.OnDisabled(); });
}

void Scene::RunStarts() {
    // A start may create components that also start in this pass; components that are
    // not live wait in the list until they are.
    for (int pass = 0; pass < 64 && !_pendingStart.empty(); ++pass) {
        // Taking the batch out lets OnStart queue more components without disturbing the loop. If
        // starts still add new ones after 64 passes, the rest stay queued for the next call.
        auto batch = std::move(_pendingStart);
        _pendingStart.clear();
        std::vector<Ref<Component>> waiting;
        for (auto& ref : batch) {
            Component* c = ref.Get();
            if (!c) continue;
            if (!c->IsLive()) {
                // Keeps its _pendingStart flag, so Awaken does not queue it a second time.
                waiting.push_back(ref);
                continue;
            }
            c->_pendingStart = false;
            if (c->_started) continue;
            c->_started = true;
            _ticking.push_back(c);
            Invoke(*c, "OnStart", [c] { c->OnStart(); });
        }
        // Read before the waiting components go back in; otherwise one that cannot start yet would
        // keep the passes going to the limit.
        bool added = !_pendingStart.empty();
        _pendingStart.insert(_pendingStart.end(), waiting.begin(), waiting.end());
        if (!added) break;
    }
}

// Lists parents before children; an inactive object ends the walk for its whole subtree.
void Scene::CollectLive(GameObject& o, std::vector<Component*>& out) {
    if (!o._activeInHierarchy) return;
    for (auto& c : o._components)
        if (c->_enabled && c->_started) out.push_back(c.get());
    for (auto& child : o._children) CollectLive(*child, out);
}

void Scene::RunHook(Hook hook) {
    // Index loop over the size at entry: components started meanwhile wait for the next frame.
    const size_t count = _ticking.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _ticking[i];
        // Components destroyed or disabled earlier in this pass are still in _ticking, so each is
        // asked just before its hook.
        if (!c->IsAlive() || !c->IsLive()) continue;
        try {
            switch (hook) {
            case Hook::Frame:
                if (!c->_noFrame) c->OnFrame();
                break;
            case Hook::FixedStep:
                if (!c->_noFixedStep) c->OnFixedStep();
                break;
            case Hook::LateFrame:
                if (!c->_noLateFrame) c->OnLateFrame();
                break;
            }
        } catch (const std::exception& e) {
            const char* what = hook == Hook::Frame ? "OnFrame" : hook == Hook::FixedStep ? "OnFixedStep" : "OnLateFrame";
            Log::Error("{} of {} on '{}' failed: {}", what, c->TypeName(), c->IsAlive() ? c->_owner->Name() : "?", e.what());
        } catch (...) {
            Log::Error("A per-frame hook of {} failed with a non-standard exception", c->TypeName());
        }
    }
}

void Scene::ReleaseGraveyard() {
    // Must come before the clears, since IsAlive reads components they free. Components with all
    // three per-frame hooks flagged off are dropped too, so later frames do not visit them.
    std::erase_if(_ticking, [](Component* c) { return !c->IsAlive() || (c->_noFrame && c->_noFixedStep && c->_noLateFrame); });
    _graveyard.clear();
    _componentGraveyard.clear();
}

void Scene::RunFrame(double realElapsed) {
    _clock.BeginFrame(realElapsed);

    double& acc = _clock.FixedAccumulator();
    // The accumulator is a reference into the clock, so the remainder carries over. With a fixed
    // delta of 0.02, 0.01 left over and a frame of 0.035, two steps run and 0.005 remains.
    acc += _clock.Delta();
    while (acc >= _clock.FixedDelta()) {
        RunHook(Hook::FixedStep);
        acc -= _clock.FixedDelta();
    }

    InputPhase.Raise();
    RunStarts();
    RunHook(Hook::Frame);
    _tweens.Step(_clock.Delta(), _clock.FrameCount());
    _routines.ResumeReady();
    _queue.Pump();
    // Starts what the frame hooks, tweens, routines or queued work created, so those components
    // get OnLateFrame in this same frame.
    RunStarts();
    RunHook(Hook::LateFrame);

    // The list is taken out first, so a destroy queued by an OnDestroyed callback waits for the
    // next frame. An object queued twice reads as null the second time.
    auto pending = std::move(_pendingDestroy);
    _pendingDestroy.clear();
    for (auto& ref : pending)
        if (GameObject* o = ref.Get()) DestroyNow(*o);
    ReleaseGraveyard();

    LayoutPhase.Raise();
    DrawPhase.Raise();
    EndPhase.Raise();
}

void Scene::SendFocus(bool focused) {
    _focused = focused;
    _scratch.clear();
    CollectLive(*_root, _scratch);
    // A callback that leads to another SendFocus refills _scratch, so the loop walks a copy.
    auto list = _scratch;
    for (Component* c : list)
        if (c->IsAlive() && c->IsLive()) Invoke(*c, "OnFocus", [c, focused] { c->OnFocus(focused); });
}

void Scene::QueueDestroy(GameObject& o) { _pendingDestroy.emplace_back(&o); }

void Scene::DestroyNow(GameObject& o) {
    if (!o.IsAlive() || o._destroying) return;
    std::vector<GameObject*> subtree;
    o.CollectSubtree(subtree);
    // Marking the whole subtree before any callback makes a nested DestroyNow on one of its
    // objects return at once.
    for (GameObject* g : subtree) g->_destroying = true;
    // Children first, as an exit walk does.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* g = *it;
        for (size_t i = 0; i < g->_components.size(); ++i) {
            Component& c = *g->_components[i];
            if (!c.IsAlive()) continue;
            _routines.StopAllOwnedBy(c);
            Disable(c);
            if (c._created) Invoke(c, "OnDestroyed", [&] { c.OnDestroyed(); });
            c.MarkDestroyed();
        }
    }
    // Objects are marked only after all their components' callbacks, which therefore still see the
    // subtree's objects as alive.
    for (GameObject* g : subtree) g->MarkDestroyed();
    if (GameObject* parent = o._parent) {
        // Only the top object is detached; its descendants stay owned by it and are freed with it.
        _graveyard.push_back(o.Detach());
        parent->NotifyChildrenChanged();
    }
}

void Scene::DestroyComponentNow(Component& c) {
    if (!c.IsAlive()) return;
    GameObject& o = *c._owner;
    _routines.StopAllOwnedBy(c);
    Disable(c);
    if (c._created) Invoke(c, "OnDestroyed", [&] { c.OnDestroyed(); });
    c.MarkDestroyed();
    // Searched after the callbacks, since they may have added or removed components and shifted
    // this one's position.
    auto it = std::find_if(o._components.begin(), o._components.end(), [&](auto& p) { return p.get() == &c; });
    if (it != o._components.end()) {
        _componentGraveyard.push_back(std::move(*it));
        o._components.erase(it);
    }
}

// Each DestroyNow detaches the last child, which shrinks the count and ends the loop. The root's
// own components are then ended here without DestroyNow, because the root object itself stays
// alive.
void Scene::DestroyAll() {
    while (_root->ChildCount() > 0) DestroyNow(_root->GetChild(_root->ChildCount() - 1));
    for (auto& c : _root->_components) {
        if (!c->IsAlive()) continue;
        Disable(*c);
        if (c->_created) Invoke(*c, "OnDestroyed", [&] { c->OnDestroyed(); });
        c->MarkDestroyed();
    }
    _tweens.KillAll();
    ReleaseGraveyard();
}

size_t Scene::ObjectCount() const {
    size_t n = 0;
    std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
        ++n;
        for (auto& c : o.Children()) walk(*c);
    };
    walk(*_root);
    // Leaves out the root: with two children, one of which has a child, n is 4 and the result 3.
    return n - 1;
}

}  // namespace engine
