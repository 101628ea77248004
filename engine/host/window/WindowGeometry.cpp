/*
 * Turns the window's size and place into settings entries and back, and checks a place against the
 * displays. Loading bounds the numbers before they are narrowed to int but knows nothing of
 * displays. KeepOnDisplays does that part and belongs between loading and creating the window. X
 * and Y travel as a pair: they are set, saved and dropped together.
 */
#include "engine/host/window/WindowGeometry.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"

namespace engine {

namespace {
constexpr const char* KEY_WIDTH = "window.width";
constexpr const char* KEY_HEIGHT = "window.height";
constexpr const char* KEY_X = "window.x";
constexpr const char* KEY_Y = "window.y";
constexpr const char* KEY_MAXIMIZED = "window.maximized";
// 1 << 20 is 1048576; added to the largest width, 16384, it still fits an int, so the sum in
// KeepOnDisplays cannot overflow for loaded values.
constexpr int64_t MAX_COORDINATE = 1 << 20;
}  // namespace

std::optional<WindowGeometry> LoadWindowGeometry(const SettingsStore& settings) {
    if (!settings.HasKey(KEY_WIDTH) || !settings.HasKey(KEY_HEIGHT)) return std::nullopt;
    const int64_t w = settings.GetInt(KEY_WIDTH), h = settings.GetInt(KEY_HEIGHT);
    if (w < WindowGeometry::MIN_SIZE || h < WindowGeometry::MIN_SIZE || w > WindowGeometry::MAX_SIZE ||
        h > WindowGeometry::MAX_SIZE) {
        Log::Warning("The saved window size {}x{} is out of bounds; the default size is used", w, h);
        return std::nullopt;
    }
    WindowGeometry g;
    g.Width = static_cast<int>(w);
    g.Height = static_cast<int>(h);
    // A missing or far-off place costs only the place: the size is kept and X and Y stay unset.
    if (settings.HasKey(KEY_X) && settings.HasKey(KEY_Y)) {
        const int64_t x = settings.GetInt(KEY_X), y = settings.GetInt(KEY_Y);
        if (std::abs(x) <= MAX_COORDINATE && std::abs(y) <= MAX_COORDINATE) {
            g.X = static_cast<int>(x);
            g.Y = static_cast<int>(y);
        }
    }
    g.Maximized = settings.GetInt(KEY_MAXIMIZED, 0) != 0;
    return g;
}

void SaveWindowGeometry(SettingsStore& settings, const WindowGeometry& g) {
    settings.SetInt(KEY_WIDTH, g.Width);
    settings.SetInt(KEY_HEIGHT, g.Height);
    if (g.X && g.Y) {
        settings.SetInt(KEY_X, *g.X);
        settings.SetInt(KEY_Y, *g.Y);
    } else {
        settings.DeleteKey(KEY_X);
        settings.DeleteKey(KEY_Y);
    }
    settings.SetInt(KEY_MAXIMIZED, g.Maximized ? 1 : 0);
}

WindowGeometry KeepOnDisplays(WindowGeometry g, const std::vector<DisplayBounds>& displays) {
    if (!g.X || !g.Y) return g;
    const int strip = std::min(WindowGeometry::MIN_VISIBLE, g.Width);
    // One display must hold the strip by itself; overlaps are not added up. On a display from 0 to
    // 1920, a window 800 wide at x = -760 shows 40 pixels and loses its place, at x = -750 it
    // shows 50 and keeps it.
    for (const DisplayBounds& d : displays) {
        // The top strip (where the title bar is) must overlap the display enough to grab.
        const int x0 = std::max(*g.X, d.X), x1 = std::min(*g.X + g.Width, d.X + d.Width);
        const bool topInside = *g.Y >= d.Y && *g.Y < d.Y + d.Height;
        if (topInside && x1 - x0 >= strip) return g;
    }
    g.X.reset();
    g.Y.reset();
    return g;
}

}  // namespace engine
