#pragma once
// GameObject: a named node of the scene with a transform, children in sibling order
// and components. The scene owns it; everyone else holds Ref<GameObject>.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Scene;

class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Scene& GetScene() const { return *_scene; }
    Ref<GameObject> Self() { return Ref<GameObject>(this); }

    // Activity.
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // Hierarchy.
    GameObject* Parent() const { return _parent; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    GameObject& GetChild(int index) const;
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return _children; }
    /// Bumped when a child leaves, moves among its siblings or sets its own active flag;
    /// appending a child leaves it alone, so an unchanged count means the children seen
    /// before are still the first ones, in order, as active as they were.
    uint64_t ChildrenReshaped() const { return _childrenReshaped; }
    /// Appends a new child (last in drawing order). Its components get created/enabled
    /// as they are added, if it is active in hierarchy.
    GameObject& CreateChild(std::string name, bool active = true);
    /// First direct child with that name, or nullptr.
    GameObject* FindChild(const std::string& name) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    /// Moves this object under another parent, last; activity callbacks follow the move.
    void SetParent(GameObject& newParent);
    bool IsChildOf(const GameObject& ancestor) const;

    // Components.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    /// Nearest T on this object or an ancestor; inactive objects are skipped.
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->_parent)
            if (o->_activeInHierarchy)
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    /// Depth-first pre-order from this object.
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Transform (local space of the parent).
    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p) { _localPosition = p; TransformChanged(); }
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q) { _localRotation = q; TransformChanged(); }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 s) { _localScale = s; TransformChanged(); }
    Quaternion WorldRotation() const;
    void SetWorldRotation(Quaternion q);
    Vec3 WorldPosition() const;
    /// Maps a point of this object's local space to world space.
    Vec3 LocalToWorld(Vec3 p) const;
    Vec3 WorldToLocal(Vec3 p) const;
    /// Bumped whenever this object's transform changes.
    uint64_t TransformVersion() const { return _transformVersion; }

    /// Destroyed at the end of this frame (deferred), or at once.
    void Destroy();
    void DestroyImmediate();
    bool IsDestroyPending() const { return _destroyPending; }

private:
    friend class Scene;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    void RecomputeActivity(bool parentActive, std::vector<GameObject*>& changed);
    void ApplyActivation(const std::vector<GameObject*>& changed, bool nowActive);
    void NotifyChildrenChanged();
    void TransformChanged() { ++_transformVersion; }
    std::unique_ptr<GameObject> Detach();
    void CollectSubtree(std::vector<GameObject*>& out);
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (auto& c : _components)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& child : _children) child->CollectInChildren<T>(out, includeInactive);
    }

    Scene* _scene;
    std::string _name;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    uint64_t _childrenReshaped = 0;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyPending = false;
    bool _destroying = false;
    Vec3 _localPosition;
    Quaternion _localRotation;
    Vec3 _localScale{1, 1, 1};
    uint64_t _transformVersion = 0;
};

}  // namespace engine
