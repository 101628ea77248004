#pragma once
// Values the scene sets on its components: catalog paths (from the configuration), the
// local folders, panel and group names, labels and colours. One place, so a screen's look
// and the deployment's paths are changed here and nowhere else.
#include "app/browse/ScreenIds.h"
#include "app/catalog/NamesJson.h"
#include "app/look/Theme.h"
#include "engine/core/Math.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Configuration;
}

namespace app::scene {

/// The catalog's JSON paths from the configuration keys catalog.*.
NamesJson NamesJsonFromConfiguration(const engine::Configuration& config);

/// Folders created under the local root once the content is parsed (catalog.folders).
std::vector<std::string> FolderNamesForExists(const engine::Configuration& config);

constexpr int PANEL_COUNT = panels::COUNT;
constexpr int MENU_PANEL = panels::MENU;
/// Object names of panelsById, by index.
extern const std::array<const char*, PANEL_COUNT> PANEL_NAMES;
/// Titles shown on each panel placeholder, by index.
extern const std::array<const char*, PANEL_COUNT> PANEL_TITLES;

constexpr int GROUP_COUNT = groups::COUNT;
/// Labels of the group buttons (textAllGroup), by group id; group 5 has no screen of its own.
extern const std::array<const char*, GROUP_COUNT> GROUP_LABELS;

constexpr float MATCH_LISTS = 0.2f;

/// Which panels carry a back button in their title bar (the detail pages).
extern const std::array<bool, PANEL_COUNT> PANEL_HAS_BACK;
/// The glyph drawn on each group's button, by group id.
extern const std::array<const char*, GROUP_COUNT> GROUP_GLYPHS;
/// One line under each group's label on the main menu, by group id.
extern const std::array<const char*, GROUP_COUNT> GROUP_HINTS;
/// Labels of the three fixed subgroup buttons.
extern const std::array<const char*, 3> FIXED_SUBGROUP_LABELS;

/// Older names of the look's colours; they follow the theme (app/scene/Theme.h).
namespace colors {
constexpr engine::Color BACKGROUND = theme::color::BACKGROUND;
constexpr engine::Color PANEL = theme::color::SURFACE;
constexpr engine::Color BUTTON = theme::color::ACCENT;
constexpr engine::Color BUTTON_DIM = theme::color::SURFACE_RAISED;
constexpr engine::Color TEXT = theme::color::TEXT;
constexpr engine::Color LOADING_BACKGROUND = theme::color::BACKGROUND;
constexpr engine::Color BAR_BACK = theme::color::SURFACE_RAISED;
constexpr engine::Color BAR_FILL = theme::color::ACCENT;
constexpr engine::Color CLEAR = theme::color::CLEAR;
}  // namespace colors

}  // namespace app::scene
