#pragma once
// Small builders of the saved skins' controls in the app's look (app/scene/Theme.h).
#include "engine/core/Math.h"

#include <string>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class InputField;
class Text;
}  // namespace engine::ui

namespace app::skinslook {

/// A button filled with the accent (or a raised surface) with a centred "Label".
engine::ui::Button& MakeButton(engine::GameObject& parent, const std::string& name, const std::string& label, bool accent,
                               engine::Vec2 size = {560, 130});
/// A text stretched over its parent.
engine::ui::Text& MakeText(engine::GameObject& parent, const std::string& name, const std::string& text, float size,
                           engine::Color color);
/// The line under a name field that says why the name is refused: hidden until then.
engine::GameObject& MakeNameReason(engine::GameObject& field);
engine::ui::InputField& MakeField(engine::GameObject& parent, const std::string& name, const std::string& placeholder,
                                  engine::Vec2 size = {800, 110});

}  // namespace app::skinslook
