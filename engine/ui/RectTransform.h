#pragma once
// RectTransform: the rectangle of a UI object relative to its parent's rect (anchors,
// pivot, anchored position, size delta). It keeps the object's local position in step
// and recomputes its children when its own size changes: only those a change of that
// width or height can move (rows anchored on its pivot, as in a column growing
// downwards, are not visited).
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

class RectTransform : public Component {
public:
    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }
    Vec2 AnchoredPosition() const { return _anchoredPos; }
    Vec2 SizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vec2 v) { _anchorMin = v; Changed(); }
    void SetAnchorMax(Vec2 v) { _anchorMax = v; Changed(); }
    void SetAnchors(Vec2 min, Vec2 max) { _anchorMin = min; _anchorMax = max; Changed(); }
    void SetPivot(Vec2 v) { _pivot = v; Changed(); }
    void SetAnchoredPosition(Vec2 v) { _anchoredPos = v; Changed(); }
    void SetSizeDelta(Vec2 v) { _sizeDelta = v; Changed(); }

    /// Lower-left corner minus the anchor box's lower-left corner.
    Vec2 OffsetMin() const { return _anchoredPos - _sizeDelta.Scale(_pivot); }
    /// Upper-right corner minus the anchor box's upper-right corner.
    Vec2 OffsetMax() const { return _anchoredPos + _sizeDelta.Scale(Vec2{1, 1} - _pivot); }
    void SetOffsetMin(Vec2 m);
    void SetOffsetMax(Vec2 m);
    /// Stretches over the parent with the given insets (0 = cover exactly).
    void Stretch(Vec2 offsetMin = {}, Vec2 offsetMax = {});

    /// Size in own units; the anchors are kept and the pivot point stays put.
    Vec2 Size() const;
    void SetSize(Vec2 size);
    void SetSizeOnAxis(int axis, float size);
    /// (−pivot ⊙ size, size) in own local space.
    UiRect Rect() const;
    /// The parent's rect size (0 when the parent has no rect).
    Vec2 ParentSize() const;
    RectTransform* ParentRect() const;

    /// Sets local_pos.xy; the anchored position follows.
    void SetLocalPosition(Vec3 p);
    Vec3 LocalPosition() const;
    /// Local rotation about z, degrees counter-clockwise.
    float Rotation() const;
    void SetRotation(float degrees);
    Vec2 Scale() const;
    void SetScale(Vec2 s);

    /// Lower-left, upper-left, upper-right, lower-right, in world space (screen pixels
    /// for an overlay canvas).
    std::array<Vec3, 4> WorldCorners() const;
    /// The rect's screen bounds as (x, y, w, h), origin bottom-left.
    UiRect ScreenRect() const;
    /// Local-to-world as a 2D affine map.
    Affine2 WorldMatrix() const;
    Affine2 LocalMatrix() const;

    /// Recomputes size and local position from the parent, then the children's if the
    /// size changed.
    void Recalculate();
    uint64_t Version() const { return _version; }

    std::string TypeName() const override { return "RectTransform"; }

protected:
    void OnCreated() override { Recalculate(); }
    void OnChildrenChanged() override;

private:
    void Changed();
    void EnsureParent() const;
    /// True when the parent's new rect leaves this one exactly where it was: the anchors
    /// fall on the same points (a column growing downwards moves no top-anchored row).
    bool FrameUnchanged(const GameObject& parent, const RectTransform& parentRect, Vec2 parentMin, Vec2 parentSize) const;
    /// Recalculates the children a change of this rect's size on `axis` can move.
    void PlaceMovers(int axis, uint8_t skip, Vec2 ownMin, Vec2 size);
    /// Puts this rect in the parent's lists of movers for the axes it moves along.
    void Enlist(RectTransform* parent);
    void DropStaleMovers(int axis);

    // A child's entry in its parent's list of movers; an entry whose serial is not the
    // child's current one is left over from an earlier stay and is dropped when met.
    struct Mover {
        Ref<RectTransform> Rect;
        uint32_t Serial;
    };

    Vec2 _anchorMin{0.5f, 0.5f}, _anchorMax{0.5f, 0.5f}, _pivot{0.5f, 0.5f};
    Vec2 _anchoredPos, _sizeDelta{100, 100};
    mutable Vec2 _size{-1, -1};
    Vec2 _childPivot{0.5f, 0.5f};  // pivot the children were last placed with
    mutable const GameObject* _seenParent = nullptr;
    mutable Ref<RectTransform> _parentRect;  // a handle: the parent's rect may be removed on its own
    uint64_t _version = 0;
    // The anchor points and the stretch from the parent, as of the last recalculation.
    Vec2 _frameMin{-1e30f, -1e30f}, _frameMax{-1e30f, -1e30f}, _frameStretch{-1e30f, -1e30f};
    bool _childrenPlaced = false;
    // Per axis: the children whose anchors on that axis are not both on this rect's pivot,
    // so a change of this rect's size along it moves them. Kept by the children.
    // Made with the first one: most rects have no children that move.
    struct Movers {
        std::vector<Mover> List[2];
        size_t CompactAt[2] = {64, 64};
    };
    std::unique_ptr<Movers> _movers;
    // As a child: the parent whose lists name this rect, and with which serial.
    Ref<RectTransform> _listedIn;
    uint32_t _serial = 0;
    uint8_t _listed = 0;  // bit per axis: an entry in the parent's list
    uint8_t _moves = 0;   // bit per axis: moves when the parent's size on it changes
};

}  // namespace engine::ui
