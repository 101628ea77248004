/*
 * Adds the search bar's extra controls to a list screen that already has its search row, and
 * writes pointers to them back into the ListScreen. It therefore has to run before those pointers
 * are copied into the navigation's references. The suggestion panel starts without rows;
 * SearchPromtPanel gets the field, the background and a row builder to work with.
 */
#include "app/scene/SearchScene.h"

#include "app/browse/SearchPromtPanel.h"
#include "app/look/RectLayout.h"
#include "app/look/Theme.h"
#include "app/look/ThemeSprites.h"
#include "app/look/ThemeWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"

namespace app::scene {
namespace {

namespace ui = engine::ui;
using engine::GameObject;
namespace color = theme::color;
namespace space = theme::space;

// Under the search row (16 units down, 96 tall) with a small gap.
constexpr float SUGGESTIONS_TOP = 16 + 96 + space::XS;
constexpr float SUGGESTION_HEIGHT = 96;

// Builds one tappable row with an empty label, for its user to fill in.
GameObject& MakeSuggestion(GameObject& parent) {
    GameObject& row = ui::CreateUiObject(parent, "Suggestion");
    auto& face = row.AddComponent<ui::Image>();
    face.SetSprite(theme::RoundedSprite(theme::radius::S));
    face.SetColor(color::SURFACE_RAISED);
    auto& button = row.AddComponent<ui::Button>();
    button.SetTargetGraphic(&face);
    // The height is set both as the preferred height and as the rect's own size, so the row is 96
    // tall whether the layout or the rect decides.
    row.AddComponent<ui::LayoutElement>().PreferredHeight = SUGGESTION_HEIGHT;
    RectOf(row).SetSizeDelta({0, SUGGESTION_HEIGHT});
    ui::Text& label = theme::MakeLabel(row, "Label", "", theme::type::BODY);
    label.SetAlignment(ui::TextAnchor::MiddleLeft);
    label.Rect().Stretch({space::L, 0}, {-space::L, 0});
    return row;
}

}  // namespace

void BuildSearchExtras(GameObject& content, ListScreen& screen) {
    // The background and the field are each optional; a missing one only skips its own part, and
    // the panel is built regardless.
    if (screen.SearchBackground) {
        auto& button = screen.SearchBackground->AddComponent<ui::Button>();
        button.SetTargetGraphic(screen.SearchBackground->GetComponent<ui::Image>());
        screen.BtnSearchBackground = &button;
    }
    if (screen.InputFieldSearch) {
        if (GameObject* text = screen.InputFieldSearch->Owner().FindChild("Text"))
            if (auto* t = text->GetComponent<ui::Text>()) t->SetColor(color::TEXT);  // light on the dark pill
        // Being a child of the field, the cross moves and hides with it.
        ui::Button& cross = theme::MakeIconButton(screen.InputFieldSearch->Owner(), "BtnCrossSearch", "\u232B", 72);
        auto& r = RectOf(cross.Owner());
        r.SetAnchors({1, 0.5f}, {1, 0.5f});
        r.SetPivot({1, 0.5f});
        r.SetAnchoredPosition({0, 0});
        screen.BtnCrossSearch = &cross;
    }

    // Drawn over the lists and the subgroup bar.
    GameObject& panel = ui::CreateUiObject(content, "SearchSuggestions");
    auto& pr = RectOf(panel);
    pr.SetAnchors({0, 1}, {1, 1});
    pr.SetPivot({0.5f, 1});
    // Leaves a margin of L on each side. The height starts at 0 and the size fitter sets it from
    // the rows; with the pivot at the top, the panel grows downward.
    pr.SetSizeDelta({-2 * space::L, 0});
    pr.SetAnchoredPosition({0, -SUGGESTIONS_TOP});
    auto& back = panel.AddComponent<ui::Image>();
    back.SetSprite(theme::RoundedSprite(theme::radius::M));
    back.SetColor(color::SURFACE);
    // Off at the start, so no empty box shows under the search row before there are suggestions.
    back.SetEnabled(false);
    auto& column = panel.AddComponent<ui::VerticalLayoutGroup>();
    column.Pad = {space::S, space::S, space::S, space::S};
    column.Spacing = space::XS;
    column.ControlChildWidth = true;
    column.ForceExpandWidth = true;
    column.ForceExpandHeight = false;
    panel.AddComponent<ui::ContentSizeFitter>().SetVerticalFit(ui::FitMode::PreferredSize);
    auto& suggestions = panel.AddComponent<SearchPromtPanel>();
    suggestions.searchInputField = engine::Ref<ui::InputField>(screen.InputFieldSearch);
    suggestions.suggestionTemplate = [](GameObject& parent) -> GameObject& { return MakeSuggestion(parent); };
    suggestions.backgroundImage = engine::Ref<ui::Image>(&back);
    screen.Suggestions = &suggestions;
}

}  // namespace app::scene
