#pragma once
// The window's size and place between runs, kept in the settings store under
// "window.width", "window.height", "window.x", "window.y" and "window.maximized". What
// is read back is checked: a size outside the limits is dropped, and a place that no
// longer lies on any display (a monitor unplugged) is left to the desktop.
#include <optional>
#include <vector>

namespace engine {

class SettingsStore;

struct WindowGeometry {
    static constexpr int MIN_SIZE = 200;
    static constexpr int MAX_SIZE = 16384;
    /// Pixels of the title bar that must stay on a display for the place to be kept.
    static constexpr int MIN_VISIBLE = 48;

    int Width = 0, Height = 0;
    std::optional<int> X, Y;  // unset: centred by the desktop
    bool Maximized = false;
};

struct DisplayBounds {
    int X = 0, Y = 0, Width = 0, Height = 0;
};

/// The saved geometry, or nothing when there is none or its size is out of bounds.
std::optional<WindowGeometry> LoadWindowGeometry(const SettingsStore& settings);
void SaveWindowGeometry(SettingsStore& settings, const WindowGeometry& geometry);
/// Drops the place when the window's top strip would lie on no display.
WindowGeometry KeepOnDisplays(WindowGeometry geometry, const std::vector<DisplayBounds>& displays);

}  // namespace engine
