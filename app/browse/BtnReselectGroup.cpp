/*
 * Records whether the button is selected and shows that state on its label and marker.
 */
#include "app/browse/BtnReselectGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace app {

void BtnReselectGroup::SetThisButton() { thisButton = Owner().GetComponent<engine::ui::Button>(); }

void BtnReselectGroup::SelectThisBtn() {
    _selected = true;
    Apply();
}

void BtnReselectGroup::DeSelectThisBtn() {
    _selected = false;
    Apply();
}

// The label and the marker are each skipped when not set, so either can be left out.
void BtnReselectGroup::Apply() {
    if (engine::ui::Text* t = thisText.Get()) t->SetBold(_selected);
    if (engine::GameObject* mark = selectedMark.Get()) mark->SetActive(_selected);
}

}  // namespace app
