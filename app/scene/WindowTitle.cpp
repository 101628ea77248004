#include "app/scene/WindowTitle.h"

#include <string>

#include "app/scene/SceneValues.h"
#include "app/browse/PanelsAndBtns.h"
#include "app/yourskins/SavedSkinsController.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiSystem.h"

namespace app::scene {

namespace {

constexpr int DETAIL_PANEL = 1, SKIN_DETAIL_PANEL = 2, SKIN_MAKER_PANEL = 4;

std::string ScreenName(const PanelsAndBtns& nav) {
    const int panel = nav.ShownPanel();
    if (panel < 0 || panel >= PANEL_COUNT || panel == PanelsAndBtns::MENU_PANEL) return "";
    // The list and its detail pages are named after their group ("Mods").
    if (panel == PanelsAndBtns::LIST_PANEL || panel == DETAIL_PANEL || panel == SKIN_DETAIL_PANEL) {
        const int group = nav.IDCurrentGroup;
        if (group >= 0 && group < GROUP_COUNT && GROUP_LABELS[group][0] != '\0') return GROUP_LABELS[group];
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
        if (skins && skins->hooks.HasUnsavedPaint && nav->ShownPanel() == SKIN_MAKER_PANEL && skins->hooks.HasUnsavedPaint())
            title += " *";
        return title;
    };
}

}  // namespace app::scene
