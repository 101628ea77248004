/*
 * Keeps a tree of scene nodes consistent while nodes are added, moved, switched on or off and
 * destroyed. A parent owns its children, and a child holds a plain pointer back. A change of
 * activity first settles the flags of the whole subtree, then runs the component callbacks through
 * the scene, and notifies the parents last. World transforms are not cached but worked out by
 * walking up the parents on each call.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject& GameObject::GetChild(int index) const {
    if (index < 0 || index >= ChildCount())
        throw std::out_of_range("Child index " + std::to_string(index) + " out of range for '" + _name + "'");
    return *_children[index];
}

GameObject& GameObject::CreateChild(std::string name, bool active) {
    auto child = std::make_unique<GameObject>(*_scene, std::move(name));
    child->_parent = this;
    child->_activeSelf = active;
    // Set directly, without callbacks: the new object has no components or children yet that would
    // need them.
    child->_activeInHierarchy = active && _activeInHierarchy;
    GameObject& ref = *child;
    _children.push_back(std::move(child));
    NotifyChildrenChanged();
    return ref;
}

GameObject* GameObject::FindChild(const std::string& name) const {
    for (auto& c : _children)
        if (c->IsAlive() && c->_name == name) return c.get();
    return nullptr;
}

int GameObject::SiblingIndex() const {
    if (!_parent) return 0;
    auto& siblings = _parent->_children;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    int current = SiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (current == index || current < 0) return;
    auto self = std::move(siblings[current]);
    ++_parent->_childrenReshaped;
    siblings.erase(siblings.begin() + current);
    // The index counts positions after the removal: moving A in A B C D to 2 leaves B C D, then
    // gives B C A D.
    siblings.insert(siblings.begin() + index, std::move(self));
    _parent->NotifyChildrenChanged();
}

void GameObject::SetAsLastSibling() {
    if (_parent) SetSiblingIndex(_parent->ChildCount() - 1);
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = _parent; o; o = o->_parent)
        if (o == &ancestor) return true;
    return false;
}

void GameObject::SetParent(GameObject& newParent) {
    // Refuses the root, and a move under itself or a descendant, which would close a cycle of
    // ownership.
    if (!_parent || &newParent == _parent || &newParent == this || newParent.IsChildOf(*this)) return;
    GameObject* oldParent = _parent;
    auto self = Detach();
    self->_parent = &newParent;
    newParent._children.push_back(std::move(self));
    bool wasActive = _activeInHierarchy;
    std::vector<GameObject*> changed;
    RecomputeActivity(newParent._activeInHierarchy, changed);
    if (!changed.empty()) ApplyActivation(changed, !wasActive);
    oldParent->NotifyChildrenChanged();
    newParent.NotifyChildrenChanged();
    // The local values stay as they were, so the world position can jump to follow the new parent.
    TransformChanged();
}

// Needs a parent. The caller receives ownership, and _parent still points at the old one until the
// caller replaces it.
std::unique_ptr<GameObject> GameObject::Detach() {
    auto& siblings = _parent->_children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    ++_parent->_childrenReshaped;
    return self;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active || !IsAlive()) return;
    _activeSelf = active;
    if (_parent) ++_parent->_childrenReshaped;
    std::vector<GameObject*> changed;
    // The root counts as having an active parent. Under an inactive parent the list stays empty,
    // and just the object's own flag changes.
    RecomputeActivity(_parent ? _parent->_activeInHierarchy : true, changed);
    if (!changed.empty()) ApplyActivation(changed, active);
    if (_parent) _parent->NotifyChildrenChanged();
}

void GameObject::RecomputeActivity(bool parentActive, std::vector<GameObject*>& changed) {
    bool now = _activeSelf && parentActive;
    // Descendants depend on this result and their own flags, so if it is unchanged the walk can
    // stop. Whatever does change flips the same way, which lets one flag describe the whole list.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    changed.push_back(this);
    for (auto& child : _children) child->RecomputeActivity(now, changed);
}

void GameObject::ApplyActivation(const std::vector<GameObject*>& changed, bool nowActive) {
    // Hold handles: a callback may destroy objects of the list.
    std::vector<Ref<GameObject>> objects(changed.begin(), changed.end());
    if (nowActive) {
        for (auto& o : objects) {
            // Activity and size are read again at each step, because a callback may deactivate the
            // object or add components.
            for (size_t i = 0; o && o->_activeInHierarchy && i < o->_components.size(); ++i)
                _scene->Awaken(*o->_components[i]);
        }
    } else {
        // The list has parents first, so walking it backwards disables children before their
        // parents.
        for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
            Ref<GameObject>& o = *it;
            for (size_t i = 0; o && i < o->_components.size(); ++i) {
                Component& c = *o->_components[i];
                _scene->Routines().StopAllOwnedBy(c);
                _scene->Disable(c);
            }
        }
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->_owner = this;
    Component& c = *component;
    // Stored before waking, so a callback can already find the component through GetComponent.
    _components.push_back(std::move(component));
    if (_activeInHierarchy) _scene->Awaken(c);
}

void GameObject::NotifyChildrenChanged() {
    for (size_t i = 0; i < _components.size(); ++i) {
        Component& c = *_components[i];
        if (!c.IsAlive()) continue;
        Scene::Invoke(c, "OnChildrenChanged", [&] { c.OnChildrenChanged(); });
    }
}

void GameObject::CollectSubtree(std::vector<GameObject*>& out) {
    out.push_back(this);
    for (auto& child : _children) child->CollectSubtree(out);
}

void GameObject::Destroy() {
    if (!IsAlive() || _destroyPending) return;
    _destroyPending = true;
    _scene->QueueDestroy(*this);
}

void GameObject::DestroyImmediate() {
    // Does not test _destroyPending, so an object already queued by Destroy can still be destroyed
    // at once.
    if (!IsAlive() || _destroying) return;
    if (!_parent) throw std::logic_error("The scene root cannot be destroyed");
    _scene->DestroyNow(*this);
}

Quaternion GameObject::WorldRotation() const {
    return _parent ? _parent->WorldRotation() * _localRotation : _localRotation;
}

void GameObject::SetWorldRotation(Quaternion q) {
    SetLocalRotation(_parent ? _parent->WorldRotation().Inverse() * q : q);
}

Vec3 GameObject::LocalToWorld(Vec3 p) const {
    // Scale, then rotate, then translate: with position 10, scale 2 and no rotation, x = 1 becomes
    // 12.
    Vec3 inParent = _localPosition + _localRotation * _localScale.Scale(p);
    return _parent ? _parent->LocalToWorld(inParent) : inParent;
}

Vec3 GameObject::WorldToLocal(Vec3 p) const {
    Vec3 inParent = _parent ? _parent->WorldToLocal(p) : p;
    Vec3 v = _localRotation.Inverse() * (inParent - _localPosition);
    // A zero scale flattens its axis and cannot be undone, so that coordinate becomes 0 instead of
    // infinity or NaN.
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safeDiv(v.x, _localScale.x), safeDiv(v.y, _localScale.y), safeDiv(v.z, _localScale.z)};
}

Vec3 GameObject::WorldPosition() const { return _parent ? _parent->LocalToWorld(_localPosition) : _localPosition; }

}  // namespace engine
