#pragma once
// A key as the keyboard sends it: its name and the modifiers held. Names: "Escape",
// "Return", "Space", "Tab", "Backspace", "Delete", "Left", "Right", "Up", "Down", "Home",
// "End", "PageUp", "PageDown", "F1".."F12", "A".."Z", "0".."9", "[", "]", and the
// field's "Paste" and "Copy" (Ctrl+V, Ctrl+C).
#include <string>
#include <vector>

namespace engine::ui {

struct KeyMods {
    bool Ctrl = false, Shift = false, Alt = false;
    bool None() const { return !Ctrl && !Shift && !Alt; }
    bool operator==(const KeyMods&) const = default;
};

struct KeyPress {
    std::string Key;
    KeyMods Mods;
    /// Set by whoever acted on the key, so later listeners leave it alone.
    bool Handled = false;

    bool Is(const char* key, KeyMods mods = {}) const { return Key == key && Mods == mods; }
};

/// Modifiers from their names ("ctrl", "shift", "alt"; any case); throws on another name.
KeyMods ParseKeyMods(const std::vector<std::string>& names);

}  // namespace engine::ui
