#pragma once
// One stat row of the edit screen: a label, a field with the stat's text and a line under
// the field with the unit and range. A value that is no number shows read-only in the
// field's placeholder, the field left empty. A value that cannot be saved tints the field.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>

namespace engine::ui {
class InputField;
class Text;
}  // namespace engine::ui

namespace app {

class AddonStatRow : public engine::Component {
public:
    engine::Ref<engine::ui::Text> labelText;
    engine::Ref<engine::ui::InputField> inputField;
    engine::Ref<engine::ui::Text> placeholderText;
    engine::Ref<engine::ui::Text> rangeText;

    void Init(const std::string& inLeftText, const std::string& inRightText);
    /// Shows a value that is no number; the row then keeps it unless a number is typed.
    void ShowUnreadable(const std::string& valueText);
    std::string GetValue() const;
    void SetRange(const std::string& hint);
    /// Tints the field and the range line while the value cannot be saved.
    void SetInvalid(bool invalid);
    bool Invalid() const { return _invalid; }
    std::string RangeHint() const;
    const std::string& Label() const { return _label; }
    const std::optional<std::string>& Unreadable() const { return _unreadable; }

    std::string TypeName() const override { return "AddonStatRow"; }

private:
    std::string _label;
    std::optional<std::string> _unreadable;
    bool _invalid = false;
};

}  // namespace app
