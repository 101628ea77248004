#pragma once
// Values the scene sets on its components: catalog paths (from the configuration), the
// local folders, panel and group names, labels and colours. One place, so a screen's look
// and the deployment's paths are changed here and nowhere else.
#include <array>
#include <string>
#include <vector>

#include "app/core/NamesJson.h"
#include "engine/core/Math.h"

namespace engine {
class Configuration;
}

namespace app::scene {

/// The catalog's JSON paths from the configuration keys catalog.*.
NamesJson NamesJsonFromConfiguration(const engine::Configuration& config);

/// Folders created under the local root once the content is parsed (catalog.folders).
std::vector<std::string> FolderNamesForExists(const engine::Configuration& config);

constexpr int PANEL_COUNT = 14;
constexpr int MENU_PANEL = 10;
/// Object names of panelsById, by index.
extern const std::array<const char*, PANEL_COUNT> PANEL_NAMES;
/// Titles shown on each panel placeholder, by index.
extern const std::array<const char*, PANEL_COUNT> PANEL_TITLES;

constexpr int GROUP_COUNT = 13;
/// Labels of the group buttons (textAllGroup), by group id; group 5 has no screen of its own.
extern const std::array<const char*, GROUP_COUNT> GROUP_LABELS;

constexpr float MATCH_LISTS = 0.2f;

namespace colors {
constexpr engine::Color BACKGROUND{0.11f, 0.12f, 0.14f, 1};
constexpr engine::Color PANEL{0.15f, 0.16f, 0.19f, 1};
constexpr engine::Color BUTTON{0.27f, 0.55f, 0.25f, 1};
constexpr engine::Color BUTTON_DIM{0.22f, 0.24f, 0.28f, 1};
constexpr engine::Color TEXT{0.95f, 0.95f, 0.95f, 1};
constexpr engine::Color LOADING_BACKGROUND{0.08f, 0.09f, 0.10f, 1};
constexpr engine::Color BAR_BACK{0.25f, 0.25f, 0.28f, 1};
constexpr engine::Color BAR_FILL{0.36f, 0.72f, 0.31f, 1};
constexpr engine::Color CLEAR{0, 0, 0, 0};
}  // namespace colors

}  // namespace app::scene
