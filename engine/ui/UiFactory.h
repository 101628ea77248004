#pragma once
// Ready-made controls built from the toolkit's parts, with the object names the
// automation and the tests address (e.g. "Label", "Viewport/Content").
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Button;
class Dropdown;
class InputField;
class ScrollRect;
class Slider;
class Text;
class Toggle;

struct UiPalette {
    static constexpr Color BACKGROUND{0.13f, 0.14f, 0.17f, 1};
    static constexpr Color PANEL{0.2f, 0.21f, 0.25f, 1};
    static constexpr Color ACCENT{0.18f, 0.55f, 0.95f, 1};
    static constexpr Color CONTROL{0.93f, 0.94f, 0.96f, 1};
    static constexpr Color TEXT_DARK{0.1f, 0.1f, 0.12f, 1};
    static constexpr Color TEXT_LIGHT{0.96f, 0.96f, 0.98f, 1};
};

class UiFactory {
public:
    /// A text child stretched over its parent.
    static Text& CreateLabel(GameObject& parent, const std::string& name, const std::string& text, float size = 40);
    /// An image background, a button and a centred "Label".
    static Button& CreateButton(GameObject& parent, const std::string& name, const std::string& label, Vec2 size = {400, 120});
    /// "Box" with a "Checkmark" and a "Label" to its right.
    static Toggle& CreateToggle(GameObject& parent, const std::string& name, const std::string& label, Vec2 size = {600, 100});
    /// "Background", "Fill" and "Handle".
    static Slider& CreateSlider(GameObject& parent, const std::string& name, Vec2 size = {800, 60});
    /// "Text" (with its "Caret") and "Placeholder".
    static InputField& CreateInputField(GameObject& parent, const std::string& name, const std::string& placeholder, Vec2 size = {800, 110});
    static Dropdown& CreateDropdown(GameObject& parent, const std::string& name, const std::vector<std::string>& options, Vec2 size = {600, 110});
    /// A scroll view: "Viewport" (clips) holding "Content", laid out as a column (or a
    /// row) that grows with its children.
    static ScrollRect& CreateScrollView(GameObject& parent, const std::string& name, bool vertical, float spacing = 20);
};

}  // namespace engine::ui
