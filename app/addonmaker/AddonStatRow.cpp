#include "app/addonmaker/AddonStatRow.h"

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace app {

void AddonStatRow::Init(const std::string& inLeftText, const std::string& inRightText) {
    _label = inLeftText;
    _unreadable.reset();
    if (labelText) labelText->SetText(inLeftText);
    if (inputField) inputField->SetTextWithoutNotify(inRightText);
}

void AddonStatRow::ShowUnreadable(const std::string& valueText) {
    _unreadable = valueText;
    if (inputField) inputField->SetTextWithoutNotify("");
    if (placeholderText) placeholderText->SetText(valueText);
}

std::string AddonStatRow::GetValue() const { return inputField ? inputField->GetText() : ""; }

}  // namespace app
