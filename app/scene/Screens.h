#pragma once
// Builders of the screens' contents, each filling a panel's "Content" (PanelFrame.h).
#include "app/scene/SceneValues.h"

#include <array>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class InputField;
class ScrollRect;
class Text;
}  // namespace engine::ui

namespace app {
class BtnReselectGroup;
class BtnsReselectSubGroup;
class SearchPromtPanel;
class ListEmptyState;
class ModContentData;
}  // namespace app

namespace app::scene {

/// The main menu: one tile "BtnGroup<id>" per group in a grid that scrolls; group 5's
/// button exists but stays hidden (the wallpapers screen marks it).
std::array<BtnReselectGroup*, GROUP_COUNT> BuildMenuContent(engine::GameObject& content);

/// What the list screen's builder hands to the navigation and the list builder.
struct ListScreen {
    engine::ui::Button* BtnOpenSearch = nullptr;
    engine::ui::Button* BtnCancelSearch = nullptr;
    engine::GameObject* SearchBackground = nullptr;
    engine::ui::InputField* InputFieldSearch = nullptr;
    engine::ui::Text* SearchPlaceholder = nullptr;
    engine::ui::ScrollRect* SubGroupBar = nullptr;
    std::vector<BtnsReselectSubGroup*> FixedSubGroups;  // All, New, Favorites
    engine::ui::ScrollRect* ListModsMaps = nullptr;
    engine::ui::ScrollRect* ListSkins = nullptr;
    // The search bar's extras (SearchScene.h).
    engine::ui::Button* BtnSearchBackground = nullptr;
    engine::ui::Button* BtnCrossSearch = nullptr;
    SearchPromtPanel* Suggestions = nullptr;
    /// The line shown instead of an empty list.
    ListEmptyState* EmptyState = nullptr;
};

/// The list screen: search row, subgroup bar, the mods-and-maps and skins lists.
ListScreen BuildListContent(engine::GameObject& content);

/// A subgroup pill "BtnSubGroup" under `parent` (the subgroup button template).
BtnsReselectSubGroup& MakeSubGroupButton(engine::GameObject& parent, const std::string& label);

/// A plain list row for an item, until the real cards take over.
engine::GameObject& MakePlaceholderCard(engine::GameObject& parent, ModContentData& item, bool isSkin);

/// A calm empty state for a screen that is not built yet.
void BuildPlaceholderContent(engine::GameObject& content, const char* glyph, const char* text);

/// The yes/no popup "QuestionPopup" and the question dialog "QuestionPanel" over the panels.
void BuildQuestionPanels(engine::GameObject& canvas);

}  // namespace app::scene
