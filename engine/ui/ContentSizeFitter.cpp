/*
 * Registers with the UI system while enabled and, when SetLayout is called for an axis, writes the
 * measured size to its own rect.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void ContentSizeFitter::SetDirty() { UiSystem::Of(GetScene()).MarkLayoutDirty(); }
void ContentSizeFitter::OnEnabled() { UiSystem::Of(GetScene()).RegisterLayout(*this); }
void ContentSizeFitter::OnDisabled() { UiSystem::Of(GetScene()).UnregisterLayout(*this); }

void ContentSizeFitter::SetLayout(int axis) {
    FitMode m = _fit[axis];
    if (m == FitMode::Unconstrained) return;
    auto* rt = Owner().GetComponent<RectTransform>();
    if (!rt) return;
    float size = m == FitMode::MinSize ? LayoutUtility::Min(Owner(), axis) : LayoutUtility::Preferred(Owner(), axis);
    // This test filters width only; height passes on to the inner test, which compares the axis's
    // own size, so an unchanged size isn't written.
    if (rt->Size().x != size || axis == 1) {
        if ((axis == 0 ? rt->Size().x : rt->Size().y) != size) rt->SetSizeOnAxis(axis, size);
    }
}

}  // namespace engine::ui
