/*
 * Supplies the owner's RectTransform, adding one when it is missing so that Rect can return a
 * reference.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform& Graphic::Rect() const {
    auto* rt = Owner().GetComponent<RectTransform>();
    if (!rt) rt = &Owner().AddComponent<RectTransform>();
    return *rt;
}

}  // namespace engine::ui
