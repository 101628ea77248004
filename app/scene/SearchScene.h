#pragma once
// The search bar's parts beyond the row itself: the field's cross button, the background
// as a button, and the suggestion panel under the row.
#include "app/scene/Screens.h"

namespace app {
class SearchPromtPanel;
}

namespace app::scene {

/// Builds the cross ("BtnCrossSearch", inside the field) and the suggestion panel
/// ("SearchSuggestions", under the search row) into the list screen's content, and
/// makes the search background a button.
void BuildSearchExtras(engine::GameObject& content, ListScreen& screen);

}  // namespace app::scene
