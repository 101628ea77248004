#pragma once
// Small rect placements and fills the screen builders share.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObject.h"

#include <string>

namespace app::scene {

inline engine::ui::RectTransform& RectOf(engine::GameObject& o) { return *o.GetComponent<engine::ui::RectTransform>(); }

/// A band across the top of `parent`, `top` units down and `height` tall.
inline engine::GameObject& TopBand(engine::GameObject& parent, const std::string& name, float top, float height) {
    engine::GameObject& o = engine::ui::CreateUiObject(parent, name);
    auto& r = RectOf(o);
    r.SetAnchors({0, 1}, {1, 1});
    r.SetPivot({0.5f, 1});
    r.SetSizeDelta({0, height});
    r.SetAnchoredPosition({0, -top});
    return o;
}

/// Pins `o` to one anchor point of its parent: its pivot `position` away from that point
/// (its size stays as it is).
inline engine::ui::RectTransform& PlaceAt(engine::GameObject& o, engine::Vec2 anchor, engine::Vec2 pivot,
                                          engine::Vec2 position) {
    auto& r = RectOf(o);
    r.SetAnchors(anchor, anchor);
    r.SetPivot(pivot);
    r.SetAnchoredPosition(position);
    return r;
}

/// PlaceAt with a size.
inline engine::ui::RectTransform& PlaceAt(engine::GameObject& o, engine::Vec2 anchor, engine::Vec2 pivot,
                                          engine::Vec2 position, engine::Vec2 size) {
    auto& r = PlaceAt(o, anchor, pivot, position);
    r.SetSizeDelta(size);
    return r;
}

/// A flat colour over `o`; raycast: whether it takes the pointer.
inline engine::ui::Image& Fill(engine::GameObject& o, engine::Color color, bool raycast = false) {
    auto& image = o.AddComponent<engine::ui::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(raycast);
    return image;
}

}  // namespace app::scene
