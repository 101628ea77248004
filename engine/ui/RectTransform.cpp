#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void RectTransform::EnsureParent() const {
    const GameObject* parent = Owner().Parent();
    if (parent == _seenParent && (!_parentRect.Raw() || _parentRect.Valid())) return;
    _seenParent = nullptr;  // Recalculate looks the parent's rect up again
    const_cast<RectTransform*>(this)->Recalculate();
}

RectTransform* RectTransform::ParentRect() const {
    EnsureParent();
    return _parentRect.Get();
}

Vec2 RectTransform::ParentSize() const {
    RectTransform* p = ParentRect();
    return p ? p->Size() : Vec2{};
}

Vec2 RectTransform::Size() const {
    EnsureParent();
    return _size;
}

UiRect RectTransform::Rect() const {
    Vec2 s = Size();
    return {-_pivot.x * s.x, -_pivot.y * s.y, s.x, s.y};
}

void RectTransform::SetOffsetMin(Vec2 m) {
    Vec2 max = OffsetMax();
    _sizeDelta = max - m;
    _anchoredPos = m + _sizeDelta.Scale(_pivot);
    Changed();
}

void RectTransform::SetOffsetMax(Vec2 m) {
    Vec2 min = OffsetMin();
    _sizeDelta = m - min;
    // The upper-right corner lands on m: anchored = m − size_delta ⊙ (1 − pivot).
    _anchoredPos = m - _sizeDelta.Scale(Vec2{1, 1} - _pivot);
    Changed();
}

void RectTransform::Stretch(Vec2 offsetMin, Vec2 offsetMax) {
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    _sizeDelta = offsetMax - offsetMin;
    _anchoredPos = offsetMin + _sizeDelta.Scale(_pivot);
    Changed();
}

void RectTransform::SetSize(Vec2 size) {
    _sizeDelta = size - (_anchorMax - _anchorMin).Scale(ParentSize());
    Changed();
}

void RectTransform::SetSizeOnAxis(int axis, float size) {
    Vec2 p = ParentSize();
    if (axis == 0) _sizeDelta.x = size - (_anchorMax.x - _anchorMin.x) * p.x;
    else _sizeDelta.y = size - (_anchorMax.y - _anchorMin.y) * p.y;
    Changed();
}

void RectTransform::SetLocalPosition(Vec3 p) {
    Vec2 ps = ParentSize();
    RectTransform* pr = _parentRect.Get();
    Vec2 parentMin = pr ? pr->Rect().Min() : Vec2{};
    Vec2 a0 = parentMin + _anchorMin.Scale(ps), a1 = parentMin + _anchorMax.Scale(ps);
    Vec2 anchorRef = a0 + (a1 - a0).Scale(_pivot);
    _anchoredPos = p.XY() - anchorRef;
    Changed();
    Vec3 lp = Owner().LocalPosition();
    if (lp.z != p.z) Owner().SetLocalPosition({lp.x, lp.y, p.z});
}

Vec3 RectTransform::LocalPosition() const { return Owner().LocalPosition(); }

float RectTransform::Rotation() const { return Owner().LocalRotation().ZAngle(); }
void RectTransform::SetRotation(float degrees) {
    Owner().SetLocalRotation(Quaternion::AxisAngle(degrees, {0, 0, 1}));
    ++_version;
}
Vec2 RectTransform::Scale() const { return Owner().LocalScale().XY(); }
void RectTransform::SetScale(Vec2 s) {
    Owner().SetLocalScale({s.x, s.y, Owner().LocalScale().z});
    ++_version;
}

Affine2 RectTransform::LocalMatrix() const {
    const GameObject& o = Owner();
    return Affine2::Trs(o.LocalPosition().XY(), o.LocalRotation().ZAngle(), o.LocalScale().XY());
}

Affine2 RectTransform::WorldMatrix() const {
    Affine2 m = LocalMatrix();
    for (const GameObject* p = Owner().Parent(); p; p = p->Parent())
        m = Affine2::Trs(p->LocalPosition().XY(), p->LocalRotation().ZAngle(), p->LocalScale().XY()) * m;
    return m;
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    UiRect r = Rect();
    Affine2 m = WorldMatrix();
    Vec2 c[4] = {{r.x, r.y}, {r.x, r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.y}};
    std::array<Vec3, 4> out;
    for (int i = 0; i < 4; ++i) out[i] = Vec3(m.Apply(c[i]), 0);
    return out;
}

UiRect RectTransform::ScreenRect() const { return WorldMatrix().Bounds(Rect()); }

void RectTransform::Recalculate() {
    const GameObject* parent = Owner().Parent();
    if (parent != _seenParent || (_parentRect.Raw() && !_parentRect.Valid())) {
        _seenParent = parent;
        _parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    }
    RectTransform* pr = _parentRect.Get();
    Vec2 ps = pr ? pr->Size() : Vec2{};
    Vec2 parentMin = pr ? pr->Rect().Min() : Vec2{};
    Vec2 a0 = parentMin + _anchorMin.Scale(ps), a1 = parentMin + _anchorMax.Scale(ps);
    _frameMin = a0;
    _frameMax = a1;
    _frameStretch = (_anchorMax - _anchorMin).Scale(ps);
    Vec2 size = _frameStretch + _sizeDelta;
    Vec2 anchorRef = a0 + (a1 - a0).Scale(_pivot);
    Vec2 local = anchorRef + _anchoredPos;
    ++_version;
    GameObject& o = Owner();
    Vec3 lp = o.LocalPosition();
    if (lp.x != local.x || lp.y != local.y) o.SetLocalPosition({local.x, local.y, lp.z});
    if (size == _size && _pivot == _childPivot) return;
    _size = size;
    _childPivot = _pivot;
    UiSystem::Of(o.GetScene()).MarkLayoutDirty();
    LayoutGroup::ChildInputsChanged(o);
    const Vec2 ownMin = Rect().Min();
    for (auto& child : o.Children())
        if (auto* rt = child->GetComponent<RectTransform>(); rt && !rt->FrameUnchanged(o, *this, ownMin, size)) rt->Recalculate();
}

bool RectTransform::FrameUnchanged(const GameObject& parent, const RectTransform& parentRect, Vec2 parentMin, Vec2 parentSize) const {
    if (_seenParent != &parent || _parentRect.Get() != &parentRect) return false;
    return parentMin + _anchorMin.Scale(parentSize) == _frameMin && parentMin + _anchorMax.Scale(parentSize) == _frameMax &&
           (_anchorMax - _anchorMin).Scale(parentSize) == _frameStretch;
}

void RectTransform::Changed() { Recalculate(); }

void RectTransform::OnChildrenChanged() { UiSystem::Of(Owner().GetScene()).MarkLayoutDirty(); }

}  // namespace engine::ui
