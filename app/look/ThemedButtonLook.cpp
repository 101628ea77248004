/*
 * Repaints a button from its current state, on enabling and in every late frame: disabled wins
 * over pressed, and a missing background or label is skipped.
 */
#include "app/look/ThemedButtonLook.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace app::theme {

void ThemedButtonLook::Refresh() {
    engine::ui::Button* b = button.Get();
    if (!b) return;
    const bool usable = b->Interactable();
    if (engine::ui::Image* bg = background.Get()) bg->SetColor(!usable ? disabled : (b->IsPressed() ? pressed : normal));
    if (engine::ui::Text* t = label.Get()) t->SetColor(usable ? labelNormal : labelDisabled);
}

}  // namespace app::theme
