#pragma once
// Styled controls built under a parent with the app's look (Theme.h, ThemeSprites.h).
// Each is a Button with its background as the target graphic, so it darkens while
// pressed and dims while not interactable (see ThemedButtonLook).
#include "engine/core/Math.h"

#include <string>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace app::theme {

/// A filled accent button with a centred "Label"; size in canvas units.
engine::ui::Button& MakePrimaryButton(engine::GameObject& parent, const std::string& name, const std::string& label,
                                      engine::Vec2 size = {560, 130});
/// The confirm button of a question that destroys something: the danger colour.
engine::ui::Button& MakeDangerButton(engine::GameObject& parent, const std::string& name, const std::string& label,
                                     engine::Vec2 size);
/// A quiet button on a raised surface with a centred "Label".
engine::ui::Button& MakeSecondaryButton(engine::GameObject& parent, const std::string& name, const std::string& label,
                                        engine::Vec2 size = {560, 130});
/// A round icon button with a glyph ("Glyph") in its centre.
engine::ui::Button& MakeIconButton(engine::GameObject& parent, const std::string& name, const std::string& glyph,
                                   float size = 120);
/// A rounded card background with a soft shadow ("Shadow") under it; returns the card.
engine::GameObject& MakeCard(engine::GameObject& parent, const std::string& name);
/// A text child stretched over its parent, in the theme's text colour.
engine::ui::Text& MakeLabel(engine::GameObject& parent, const std::string& name, const std::string& text, float size);

}  // namespace app::theme

// Factory controls (engine/ui/UiFactory) in the app's look (appended).
#include "app/look/Theme.h"

namespace engine::ui {
class Dropdown;
class InputField;
class Toggle;
}  // namespace engine::ui

namespace app::theme {

/// A field on a rounded raised surface with light text, a quiet placeholder and an accent caret.
void StyleInputField(engine::ui::InputField& field, float fontSize = type::BODY);
/// A drop-down on a rounded raised surface with a light caption and a quiet arrow; its open
/// list takes the same look.
void StyleDropdown(engine::ui::Dropdown& dropdown, float fontSize = type::BODY);
/// A toggle row whose box is a rounded raised square with an accent check.
void StyleToggle(engine::ui::Toggle& toggle);
/// Keeps a text on one line: its font shrinks (not below `minSize`) while it is wider
/// than its rect, and grows back to its size when there is room.
void FitTextToWidth(engine::ui::Text& text, float minSize);
/// Fits the title of the panel whose "Content" this is ("../TitleBar/Title") to one line.
void FitPanelTitle(engine::GameObject& panelContent);

}  // namespace app::theme
