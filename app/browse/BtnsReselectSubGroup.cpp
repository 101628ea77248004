/*
 * Labels a subgroup button, sizes it to its name and shows whether it is selected. SetNameSubgroup
 * writes the text and may widen the button. SelectThisBtn and DeSelectThisBtn only record the
 * state in _selected and leave the sprite and label colours to Apply.
 */
#include "app/browse/BtnsReselectSubGroup.h"

#include "engine/core/GameObject.h"
#include "engine/encoding/DisplayText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextShaper.h"

#include <algorithm>

namespace app {

void BtnsReselectSubGroup::SetThisButton() { thisButton = Owner().GetComponent<engine::ui::Button>(); }

void BtnsReselectSubGroup::SetNameSubgroup(const std::string& name) {
    const std::string shown = engine::DisplayText::Line(name);
    if (engine::ui::Text* t = thisText1ForSize.Get()) t->SetText(shown);
    if (engine::ui::Text* t = thisText2.Get()) t->SetText(shown);
    engine::ui::Text* label = thisText1ForSize.Get();
    auto* element = Owner().GetComponent<engine::ui::LayoutElement>();
    // A minWidth of 0 turns resizing off; the labels have already been written by then.
    if (minWidth <= 0 || !label || !element) return;
    // Pills are relabelled for each group: the width follows the name.
    engine::ui::TextStyle bold{label->FontSize(), true};
    // The width is measured on the parsed text, so markup doesn't count when rich text is on. With
    // minWidth 120 and textPadding 40, a text 60 wide gives 120 and one 150 wide gives 190.
    float textWidth = engine::ui::TextShaper::Layout(engine::ui::RichText::Parse(shown, label->RichTextEnabled()), bold, -1).Width;
    element->PreferredWidth = std::max(minWidth, textWidth + textPadding);
    if (auto* rt = Owner().GetComponent<engine::ui::RectTransform>())
        rt->SetSizeDelta({element->PreferredWidth, rt->SizeDelta().y});
    element->SetDirty();
}

std::string BtnsReselectSubGroup::Label() const {
    if (engine::ui::Text* t = thisText1ForSize.Get()) return t->GetText();
    if (engine::ui::Text* t = thisText2.Get()) return t->GetText();
    return {};
}

void BtnsReselectSubGroup::SelectThisBtn() {
    _selected = true;
    Apply();
}

void BtnsReselectSubGroup::DeSelectThisBtn() {
    _selected = false;
    Apply();
}

void BtnsReselectSubGroup::Apply() {
    if (engine::ui::Image* image = thisIconImage.Get()) image->SetSprite(_selected ? spriteSelect : spriteDeSelect);
    const auto& color = _selected ? textColorSelect : textColorDeSelect;
    // Without a colour for this state the sprite has still been swapped.
    if (!color) return;
    if (engine::ui::Text* t = thisText1ForSize.Get()) t->SetColor(*color);
    if (engine::ui::Text* t = thisText2.Get()) t->SetColor(*color);
}

}  // namespace app
