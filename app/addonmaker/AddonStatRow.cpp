/*
 * Holds one stat's label and text for the edit screen, which reads the row back through GetValue
 * and Unreadable. Init must come before ShowUnreadable, since it clears the unreadable value.
 */
#include "app/addonmaker/AddonStatRow.h"

#include "app/look/Theme.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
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
    // Emptied so that GetValue returns "", which the edit screen takes, together with Unreadable,
    // as leaving the file's value alone.
    if (inputField) inputField->SetTextWithoutNotify("");
    if (placeholderText) placeholderText->SetText(valueText);
}

std::string AddonStatRow::GetValue() const { return inputField ? inputField->GetText() : ""; }

void AddonStatRow::SetRange(const std::string& hint) {
    if (rangeText) rangeText->SetText(hint);
}

std::string AddonStatRow::RangeHint() const { return rangeText ? rangeText->GetText() : ""; }

void AddonStatRow::SetInvalid(bool invalid) {
    // Stored apart from the tint, so Invalid() answers even for a row without a field or range
    // line.
    _invalid = invalid;
    if (inputField)
        if (auto* bg = inputField->Owner().GetComponent<engine::ui::Image>())
            bg->SetColor(invalid ? theme::color::DANGER_SURFACE : theme::color::SURFACE_RAISED);
    if (rangeText) rangeText->SetColor(invalid ? theme::color::DANGER : theme::color::TEXT_SECONDARY);
}

}  // namespace app
