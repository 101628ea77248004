#pragma once
// The app's icon, drawn in code so every size is sharp: a grass block standing on a
// wooden shelf on a rounded tile. Used for the window and for the icon theme's files.
#include <cstdint>
#include <vector>

namespace app {

class AppIcon {
public:
    /// The sizes the icon theme gets (hicolor's usual ones).
    static const std::vector<int>& ThemeSizes();
    /// size x size RGBA pixels, rows top to bottom, straight (not premultiplied) alpha.
    static std::vector<uint8_t> Draw(int size);
};

}  // namespace app
