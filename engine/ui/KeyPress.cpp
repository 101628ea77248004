/*
 * Turns modifier names into flags, ignoring case and repeats; an empty list gives no modifiers.
 */
#include "engine/ui/KeyPress.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace engine::ui {

KeyMods ParseKeyMods(const std::vector<std::string>& names) {
    KeyMods mods;
    for (std::string name : names) {
        // The lambda takes unsigned char because std::tolower is undefined for negative values.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        if (name == "ctrl" || name == "control") mods.Ctrl = true;
        else if (name == "shift") mods.Shift = true;
        else if (name == "alt") mods.Alt = true;
        else throw std::invalid_argument("unknown modifier '" + name + "' (ctrl, shift or alt)");
    }
    return mods;
}

}  // namespace engine::ui
