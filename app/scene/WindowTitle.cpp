/*
 * Composes the window title on request from the navigation's current panel and group and the skin
 * maker's unsaved state. The installed callback holds references to both controllers and tests
 * them on each call, since it may outlive them.
 */
#include "app/scene/WindowTitle.h"

#include "app/browse/PanelsAndBtns.h"
#include "app/browse/ScreenIds.h"
#include "app/scene/SceneValues.h"
#include "app/yourskins/SavedSkinsController.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiSystem.h"

#include <string>

namespace app::scene {

namespace {

std::string ScreenName(const PanelsAndBtns& nav) {
    const int panel = nav.ShownPanel();
    // An empty name leaves the title as the bare "Blockshelf", as for the menu or when no panel is
    // shown (-1).
    if (panel < 0 || panel >= panels::COUNT || panel == panels::MENU) return "";
    // The list and its detail pages are named after their group ("Mods").
    if (panel == panels::LIST || panel == panels::DETAIL || panel == panels::SKIN_DETAIL) {
        // A group out of range or with an empty label falls through to the panel's own title.
        const int group = nav.IDCurrentGroup;
        if (group >= 0 && group < groups::COUNT && GROUP_LABELS[group][0] != '\0') return GROUP_LABELS[group];
    }
    return PANEL_TITLES[panel];
}

}  // namespace

void WireWindowTitle(PanelsAndBtns& navigation, SavedSkinsController& saved) {
    engine::Ref<PanelsAndBtns> nav(&navigation);
    engine::Ref<SavedSkinsController> skins(&saved);
    engine::ui::UiSystem::Of(navigation.GetScene()).TitleSource = [nav, skins] {
        std::string title = "Blockshelf";
        if (!nav) return title;
        const std::string screen = ScreenName(*nav);
        if (!screen.empty()) title += " - " + screen;
        // The hook may be unset, so it is tested before it is called.
        if (skins && skins->hooks.HasUnsavedPaint && nav->ShownPanel() == panels::SKIN_MAKER && skins->hooks.HasUnsavedPaint())
            title += " *";
        return title;
    };
}

}  // namespace app::scene
