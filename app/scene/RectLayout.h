#pragma once
// Small rect placements the screen builders share.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObject.h"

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

}  // namespace app::scene
