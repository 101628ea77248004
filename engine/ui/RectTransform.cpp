/*
 * Turns anchors, pivot, anchored position and size delta into a size and a local position, and
 * passes size changes down the tree. The setters of these values end in Recalculate, which reads
 * the parent's rect, stores the frame it was placed in, and stops unless the size or pivot
 * changed. Otherwise children are revisited, after a plain size change just those in this rect's
 * lists of movers. Children keep these lists up to date themselves through Enlist, and entries
 * that have gone out of date are recognised by serial and dropped later.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

// Size, ParentSize and ParentRect go through here, so a new parent, or a parent rect that has been
// removed, is noticed on the next read.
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

// The upper-right corner stays. With pivot 0.5, anchored 0 and delta 100 the offsets are −50 and
// 50; setting the minimum to −30 gives delta 80 and anchored −30 + 40 = 10, so the maximum is
// still 10 + 40 = 50.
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

// The anchors already contribute their share of the parent: stretched over an 800-wide parent, a
// width of 300 needs a delta of −500.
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
    // Read after ParentSize, which refreshes the handle if the parent has changed.
    RectTransform* pr = _parentRect.Get();
    Vec2 parentMin = pr ? pr->Rect().Min() : Vec2{};
    Vec2 a0 = parentMin + _anchorMin.Scale(ps), a1 = parentMin + _anchorMax.Scale(ps);
    Vec2 anchorRef = a0 + (a1 - a0).Scale(_pivot);
    _anchoredPos = p.XY() - anchorRef;
    Changed();
    // Recalculate writes x and y and keeps the old z, so z is set separately.
    Vec3 lp = Owner().LocalPosition();
    if (lp.z != p.z) Owner().SetLocalPosition({lp.x, lp.y, p.z});
}

Vec3 RectTransform::LocalPosition() const { return Owner().LocalPosition(); }

float RectTransform::Rotation() const { return Owner().LocalRotation().ZAngle(); }
void RectTransform::SetRotation(float degrees) {
    Owner().SetLocalRotation(Quaternion::AxisAngle(degrees, {0, 0, 1}));
    // Size and anchor points do not depend on rotation, so no child is recalculated.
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
    // Parents without a rect count too, as their transforms still move this one.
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
    // Done before the early return: new anchors can change which lists this rect belongs in while
    // its size stays the same.
    Enlist(pr);
    GameObject& o = Owner();
    Vec3 lp = o.LocalPosition();
    if (lp.x != local.x || lp.y != local.y) o.SetLocalPosition({local.x, local.y, lp.z});
    // Children are placed relative to this rect's size and pivot, so a mere move ends here.
    if (size == _size && _pivot == _childPivot) return;
    // A new pivot moves every anchor point; the first placement has no lists to go by.
    const bool everyChild = !_childrenPlaced || _pivot != _childPivot;
    const bool widthChanged = size.x != _size.x, heightChanged = size.y != _size.y;
    // Stored before visiting children, whose own Recalculate reads Size and Rect from here.
    _size = size;
    _childPivot = _pivot;
    _childrenPlaced = true;
    UiSystem::Of(o.GetScene()).MarkLayoutDirty();
    LayoutGroup::ChildInputsChanged(o);
    const Vec2 ownMin = Rect().Min();
    if (everyChild) {
        for (auto& child : o.Children()) {
            auto* rt = child->GetComponent<RectTransform>();
            if (!rt) continue;
            if (rt->FrameUnchanged(o, *this, ownMin, size)) rt->Enlist(this);  // the pivot decides who moves
            else rt->Recalculate();
        }
        return;
    }
    if (widthChanged) PlaceMovers(0, 0, ownMin, size);
    // Children listed for both axes were recalculated in full by the width pass, so the height
    // pass skips those with bit 1.
    if (heightChanged) PlaceMovers(1, widthChanged ? 1 : 0, ownMin, size);
}

void RectTransform::PlaceMovers(int axis, uint8_t skip, Vec2 ownMin, Vec2 size) {
    if (!_movers) return;
    const uint8_t bit = static_cast<uint8_t>(1u << axis);
    const GameObject& o = Owner();
    bool stale = false;
    // By index: a child's recalculation may enlist its own children, never this rect's.
    for (size_t i = 0; i < _movers->List[axis].size(); ++i) {
        const Mover& m = _movers->List[axis][i];
        RectTransform* rt = m.Rect.Get();
        if (!rt || rt->_serial != m.Serial || rt->_listedIn.Get() != this || !(rt->_moves & bit) || rt->Owner().Parent() != &o) {
            stale = true;
            continue;
        }
        if (rt->_moves & skip) continue;  // already placed for the other axis
        if (!rt->FrameUnchanged(o, *this, ownMin, size)) rt->Recalculate();
    }
    // Entries are removed after the loop, since erasing inside it would shift the indexes.
    if (stale) DropStaleMovers(axis);
}

void RectTransform::DropStaleMovers(int axis) {
    const uint8_t bit = static_cast<uint8_t>(1u << axis);
    auto& list = _movers->List[axis];
    const GameObject& o = Owner();
    std::erase_if(list, [&](const Mover& m) {
        RectTransform* rt = m.Rect.Get();
        // For a child that has since enlisted again, the listed bits describe the newer entry, so
        // they are not touched here.
        if (!rt || rt->_serial != m.Serial || rt->_listedIn.Get() != this) return true;
        if ((rt->_moves & bit) && rt->Owner().Parent() == &o) return false;
        rt->_listed &= static_cast<uint8_t>(~bit);  // its entry goes; a later enlist adds it again
        return true;
    });
    // Waiting until the list doubles keeps the sweeps rare: 100 survivors allow growth to 200, and
    // 32 or fewer to 64.
    _movers->CompactAt[axis] = std::max<size_t>(64, list.size() * 2);
}

void RectTransform::Enlist(RectTransform* parent) {
    // A new serial makes entries in the former parent's lists invalid without searching for them.
    if (_listedIn.Get() != parent) {
        _listedIn = Ref<RectTransform>(parent);
        ++_serial;
        _listed = 0;
    }
    if (!parent) return;
    const Vec2 pp = parent->_pivot;
    _moves = 0;
    // An anchor lies at (anchor − pivot) × parent size from the parent's origin. With both at 1,
    // that is 0 whatever the parent's height; with anchor 0 it is −height, so the child moves.
    if (!(_anchorMin.x == _anchorMax.x && _anchorMin.x == pp.x)) _moves |= 1;
    if (!(_anchorMin.y == _anchorMax.y && _anchorMin.y == pp.y)) _moves |= 2;
    for (int axis = 0; axis < 2; ++axis) {
        const uint8_t bit = static_cast<uint8_t>(1u << axis);
        if (!(_moves & bit) || (_listed & bit)) continue;
        if (!parent->_movers) parent->_movers = std::make_unique<Movers>();
        auto& list = parent->_movers->List[axis];
        if (list.size() >= parent->_movers->CompactAt[axis]) parent->DropStaleMovers(axis);
        list.push_back({Ref<RectTransform>(this), _serial});
        _listed |= bit;
    }
}

bool RectTransform::FrameUnchanged(const GameObject& parent, const RectTransform& parentRect, Vec2 parentMin, Vec2 parentSize) const {
    if (_seenParent != &parent || _parentRect.Get() != &parentRect) return false;
    // Exact comparison works because Recalculate stored these values from the same expressions.
    return parentMin + _anchorMin.Scale(parentSize) == _frameMin && parentMin + _anchorMax.Scale(parentSize) == _frameMax &&
           (_anchorMax - _anchorMin).Scale(parentSize) == _frameStretch;
}

void RectTransform::Changed() { Recalculate(); }

void RectTransform::OnChildrenChanged() {
    UiSystem::Of(Owner().GetScene()).MarkLayoutDirty();
    // A child moved here from another parent comes last: place it against this rect now,
    // so this rect's lists name it before its next change of size.
    const auto& children = Owner().Children();
    if (children.empty()) return;
    if (auto* rt = children.back()->GetComponent<RectTransform>(); rt && rt->IsAlive() && rt->_seenParent != &Owner()) rt->Recalculate();
}

}  // namespace engine::ui
