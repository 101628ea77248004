#pragma once
// The app's one look: colours, type sizes, spacing and corner radii that every screen
// takes from here, so a change of look is made in this file and nowhere else.
// Units are canvas units of the 1080 x 1920 reference screen.
#include "engine/core/Math.h"

namespace app::theme {

namespace color {
// Surfaces, darkest first: a calm dark background with raised cards on it.
constexpr engine::Color BACKGROUND{0.075f, 0.082f, 0.102f, 1};
constexpr engine::Color SURFACE{0.118f, 0.129f, 0.161f, 1};
constexpr engine::Color SURFACE_RAISED{0.161f, 0.176f, 0.216f, 1};
constexpr engine::Color SURFACE_PRESSED{0.204f, 0.224f, 0.275f, 1};
constexpr engine::Color TITLE_BAR{0.094f, 0.102f, 0.129f, 1};
constexpr engine::Color DIVIDER{1, 1, 1, 0.08f};
constexpr engine::Color SCRIM{0, 0, 0, 0.62f};
constexpr engine::Color SHADOW{0, 0, 0, 0.45f};

// The accent: a fresh grass green, the game's own colour of growth.
constexpr engine::Color ACCENT{0.361f, 0.788f, 0.424f, 1};
constexpr engine::Color ACCENT_PRESSED{0.286f, 0.651f, 0.341f, 1};
constexpr engine::Color ACCENT_SOFT{0.361f, 0.788f, 0.424f, 0.16f};
constexpr engine::Color ON_ACCENT{0.043f, 0.090f, 0.055f, 1};

constexpr engine::Color TEXT{0.945f, 0.953f, 0.965f, 1};
constexpr engine::Color TEXT_SECONDARY{0.651f, 0.675f, 0.722f, 1};
constexpr engine::Color TEXT_DISABLED{0.420f, 0.439f, 0.482f, 1};

constexpr engine::Color FAVORITE{0.945f, 0.333f, 0.420f, 1};
constexpr engine::Color NEW_BADGE{0.988f, 0.749f, 0.251f, 1};
constexpr engine::Color DANGER{0.929f, 0.333f, 0.333f, 1};
constexpr engine::Color DANGER_PRESSED{0.784f, 0.255f, 0.255f, 1};
// A field whose value cannot be used: the raised surface turned towards the danger colour.
constexpr engine::Color DANGER_SURFACE{0.357f, 0.161f, 0.176f, 1};
constexpr engine::Color WARNING{0.988f, 0.749f, 0.251f, 1};
constexpr engine::Color DISABLED{0.161f, 0.176f, 0.216f, 0.55f};
constexpr engine::Color CLEAR{0, 0, 0, 0};
}  // namespace color

namespace type {
constexpr float DISPLAY = 96;  // logo, hero numbers
constexpr float TITLE = 60;    // title bar
constexpr float HEADING = 48;  // section heads, detail page title
constexpr float BODY = 40;     // descriptions, list rows
constexpr float LABEL = 38;    // buttons
constexpr float CAPTION = 30;  // badges, hints
}  // namespace type

namespace space {
constexpr float XS = 8;
constexpr float S = 16;
constexpr float M = 24;
constexpr float L = 40;
constexpr float XL = 64;
constexpr float TITLE_BAR_HEIGHT = 170;
constexpr float BUTTON_HEIGHT = 130;
constexpr float ICON_BUTTON = 120;
constexpr float PILL_HEIGHT = 96;
}  // namespace space

namespace radius {
constexpr float S = 16;
constexpr float M = 28;
constexpr float L = 44;
constexpr float PILL = 48;
}  // namespace radius

}  // namespace app::theme

// Content cards of the lists (appended).
namespace app::theme::card {
constexpr float MOD_HEIGHT = 260;        // mods, maps, texture packs, seeds: one row
constexpr float MOD_WIDTH = 1000;
constexpr float MOD_ICON = 212;          // square icon frame at the row's left
constexpr float SKIN_WIDTH = 320;        // skins: grid cells
constexpr float SKIN_HEIGHT = 440;
constexpr float RECOMMENDATION_WIDTH = 240;
constexpr float RECOMMENDATION_HEIGHT = 330;
constexpr float WALLPAPER_WIDTH = 480;   // 9:16 pictures
constexpr float WALLPAPER_HEIGHT = 853;
constexpr float FAVORITE_TOGGLE = 96;    // the heart
constexpr float BADGE_HEIGHT = 48;
constexpr float BADGE_WIDTH = 104;
constexpr float SPINNER = 72;
}  // namespace app::theme::card

// Opaque blends (appended): translucent fills show the seams of nine-sliced sprites.
namespace app::theme::color {
constexpr engine::Color ACCENT_SOFT_ON_SURFACE{0.157f, 0.234f, 0.203f, 1};  // ACCENT_SOFT over SURFACE
}  // namespace app::theme::color
