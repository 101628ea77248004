/*
 * Asks for a layout pass and marks the parent group's kept measurements stale, since otherwise
 * they could be reused.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void LayoutElement::SetDirty() {
    UiSystem::Of(GetScene()).MarkLayoutDirty();
    LayoutGroup::ChildInputsChanged(Owner());
}

}  // namespace engine::ui
