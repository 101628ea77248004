/*
 * Builds the common frame of a panel and hands out its content area. BuildPanelFrame makes the
 * background, content and title bar from the SceneValues tables and returns pointers to them;
 * PanelContent later looks up the content by panel index. The scene tree holds the objects, so a
 * PanelFrame is valid only while its panel exists.
 */
#include "app/scene/PanelFrame.h"

#include "app/look/Theme.h"
#include "app/look/ThemeWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"

#include <stdexcept>

namespace app::scene {

namespace ui = engine::ui;
using engine::GameObject;

// The index must be valid for the name, title and back button tables, as it selects an entry in
// each.
PanelFrame BuildPanelFrame(GameObject& panels, int index) {
    PanelFrame frame;
    GameObject& panel = ui::CreateStretched(panels, PANEL_NAMES[index]);
    auto& bg = panel.AddComponent<ui::Image>();
    bg.SetColor(theme::color::BACKGROUND);  // also keeps taps off what is behind
    frame.Panel = &panel;

    GameObject& content = ui::CreateStretched(panel, "Content");
    // The top is lowered by the bar's height, so screens can measure from the bar's lower edge.
    content.GetComponent<ui::RectTransform>()->Stretch({0, 0}, {0, -theme::space::TITLE_BAR_HEIGHT});
    frame.Content = &content;

    // The title bar comes after the content so its shadow falls over what scrolls.
    GameObject& bar = ui::CreateUiObject(panel, "TitleBar");
    auto& barRect = *bar.GetComponent<ui::RectTransform>();
    barRect.SetAnchors({0, 1}, {1, 1});
    barRect.SetPivot({0.5f, 1});
    barRect.SetSizeDelta({0, theme::space::TITLE_BAR_HEIGHT});
    barRect.SetAnchoredPosition({0, 0});
    bar.AddComponent<ui::Image>().SetColor(theme::color::TITLE_BAR);
    GameObject& divider = ui::CreateUiObject(bar, "Divider");
    auto& divRect = *divider.GetComponent<ui::RectTransform>();
    divRect.SetAnchors({0, 0}, {1, 0});
    // With its top edge on the bar's bottom edge, the line hangs 3 units down over the content.
    divRect.SetPivot({0.5f, 1});
    divRect.SetSizeDelta({0, 3});
    divRect.SetAnchoredPosition({0, 0});
    auto& line = divider.AddComponent<ui::Image>();
    line.SetColor(theme::color::DIVIDER);
    line.SetRaycastTarget(false);

    ui::Text& title = theme::MakeLabel(bar, "Title", PANEL_TITLES[index], theme::type::TITLE);
    title.SetBold(true);
    // Equal insets keep the title centred in the bar whether or not there is a back button.
    title.Rect().Stretch({200, 0}, {-200, 0});
    frame.Title = &title;

    if (PANEL_HAS_BACK[index]) {
        ui::Button& back = theme::MakeIconButton(bar, "BtnBack", "\u2190", theme::space::ICON_BUTTON);
        auto& r = *back.Owner().GetComponent<ui::RectTransform>();
        r.SetAnchors({0, 0.5f}, {0, 0.5f});
        r.SetPivot({0, 0.5f});
        r.SetAnchoredPosition({theme::space::L, 0});
        frame.Back = &back;
    }
    // The menu is the one panel that starts visible.
    panel.SetActive(index == MENU_PANEL);
    return frame;
}

GameObject& PanelContent(const PanelFrames& frames, int panelIndex) {
    // The range is checked before the array is read; a panel not yet built has a null Content and
    // throws as well.
    if (panelIndex < 0 || panelIndex >= PANEL_COUNT || !frames[panelIndex].Content)
        throw std::out_of_range("no panel " + std::to_string(panelIndex));
    return *frames[panelIndex].Content;
}

}  // namespace app::scene
