#pragma once
// Small builders of the addon maker's controls in the app's look (app/scene/Theme.h).
#include "app/look/RectLayout.h"
#include "engine/core/Math.h"

#include <string>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class InputField;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace app::addonlook {

using scene::Fill;
engine::ui::Text& Label(engine::GameObject& parent, const std::string& name, const std::string& text, float size,
                        engine::Color color, bool left = false);
/// The theme's primary (accent) or secondary button with a centred "Label"; sized by its placer.
engine::ui::Button& Button(engine::GameObject& parent, const std::string& name, const std::string& label, bool accent);
/// A pill-shaped tab with a centred "Label", shown unselected.
engine::ui::Button& Tab(engine::GameObject& parent, const std::string& name, const std::string& label);
/// The selected tab is the accent pill, the others a quiet surface.
void SetTabSelected(engine::ui::Button& tab, bool selected);
/// A factory input field on the theme's raised surface.
engine::ui::InputField& Field(engine::GameObject& parent, const std::string& name, const std::string& placeholder);
/// Anchored across the top of the parent, `top` units down, `height` tall, `side` in.
engine::ui::RectTransform& TopBand(engine::GameObject& o, float top, float height, float side);

}  // namespace app::addonlook
