/*
 * Turns key presses into taps on controls the screens already have. WireAppKeys first puts a
 * ranked StepBack mark on the back controls listed by path, then subscribes to two signals of the
 * scene's event system. Key presses lead to PressStepBack or FocusSearch; text that arrives while
 * no field has the focus also goes through FocusSearch and is then typed into the field. Both
 * subscriptions are kept in a component on the navigation's object, and both handlers check their
 * reference to the navigation before using it.
 */
#include "app/scene/AppKeys.h"

#include "app/browse/PanelsAndBtns.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/host/ObjectPath.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigation.h"
#include "engine/ui/InputField.h"
#include "engine/ui/StepBack.h"
#include "engine/ui/UiSystem.h"

#include <memory>
#include <string>
#include <vector>

namespace app::scene {

namespace {

namespace ui = engine::ui;
using engine::GameObject;

struct Mark {
    const char* Path;  // under the root canvas
    int Rank;
};

// What Escape presses, by screen. The save question's Escape is its own (EscapeKey:
// Stay), so its Discard is never marked.
const Mark MARKS[] = {
    {"QuestionPopup/Sheet/BtnNo", ui::StepBack::DIALOG},
    {"QuestionPanel/Sheet/BtnCancel", ui::StepBack::DIALOG},
    {"DownloadQuestion/Sheet/BtnNo", ui::StepBack::DIALOG},
    {"Panels/SkinMakerPanel/Content/SavedSkins/RenameDialog/Sheet/BtnCancel", ui::StepBack::DIALOG},
    {"Panels/SkinMakerPanel/Content/SavedSkins/DeleteDialog/Sheet/BtnCancel", ui::StepBack::DIALOG},
    {"Panels/SkinMakerPanel/Content/SavedSkins/OptPanel", ui::StepBack::DIALOG},
    {"Panels/SkinMakerPanel/Content/DrawScreen/PalettePopup/Sheet/BtnClosePalette", ui::StepBack::DIALOG},
    {"Panels/AddonsPanel/Content/OptPopup/Background", ui::StepBack::DIALOG},
    {"Panels/ServersPanel/Content/Description/BtnCloseDescription", ui::StepBack::DIALOG},
    {"Panels/ListPanel/Content/SearchRow/BtnCancelSearch", ui::StepBack::SEARCH},
    {"Panels/DetailPanel/TitleBar/BtnBack", ui::StepBack::PAGE},
    {"Panels/SkinDetailPanel/TitleBar/BtnBack", ui::StepBack::PAGE},
    {"Panels/RandomizerPanel/Content/Buttons/BtnBack", ui::StepBack::PAGE},
    {"Panels/AddonsPanel/Content/AddonEditScreen/BtnEditBack", ui::StepBack::PAGE},
    {"Panels/SkinMakerPanel/Content/DrawScreen/TopRow/BtnCancel", ui::StepBack::PAGE},
    {"Chrome/BtnMenu", ui::StepBack::MENU},
};

// True at the first byte above the space that is not DEL, so "\t" and "  " give false while " a"
// gives true. The loop reads unsigned char because the bytes of a UTF-8 letter lie above 0x7F;
// where char is signed they would be negative and fail the comparison.
bool IsTypedText(const std::string& text) {
    for (unsigned char c : text)
        if (c > ' ' && c != 0x7F) return true;
    return false;
}

/// Search on the list screen, opened if it is not, with the keyboard in its field.
bool FocusSearch(PanelsAndBtns& nav, ui::UiSystem& system) {
    if (nav.ShownPanel() != PanelsAndBtns::LIST_PANEL) return false;
    ui::InputField* field = nav.searchBar.inputFieldSearch.Get();
    ui::Button* open = nav.searchBar.btnOpenSearch.Get();
    if (!field) return false;
    // A hidden field means the search row is closed. With the row already open this block is
    // skipped and the field only gets the focus.
    if (!field->Owner().ActiveInHierarchy()) {
        // Only where a tap on the search button would go (no dialog over the list).
        if (!open || !open->IsInteractable() || !open->Owner().ActiveInHierarchy()) return false;
        // The reach test works on screen rectangles, so the canvases are brought up to date first.
        system.UpdateCanvases();
        if (!ui::ReachablePoint(system, open->Owner(), ui::VisibleScreenRect(system, open->Owner()))) return false;
        nav.OnOpenSearchClicked();
    }
    // Asked again after the click handler, since the focus is only useful if the field really came
    // up; it also covers a row that was open with its field disabled.
    if (!field->Owner().ActiveInHierarchy() || !field->IsInteractable()) return false;
    field->Focus();
    return true;
}

}  // namespace

void WireAppKeys(GameObject& canvas, PanelsAndBtns& navigation) {
    for (const Mark& m : MARKS) {
        GameObject* o = engine::ObjectPath::Find(canvas, m.Path);
        // A path that finds nothing costs only its own mark: the warning names it and the other
        // controls still get theirs.
        if (!o) {
            engine::Log::Warning("Escape has no control at '{}'", m.Path);
            continue;
        }
        o->AddComponent<ui::StepBack>().Rank = m.Rank;
    }
    ui::UiSystem* system = &ui::UiSystem::Of(navigation.GetScene());
    engine::Ref<PanelsAndBtns> nav(&navigation);
    // Held by the navigation's object: the keys go with the scene.
    struct Keys : engine::Component {
        engine::Connection Pressed, Typed;
        std::string TypeName() const override { return "AppKeys"; }
    };
    auto& keys = navigation.Owner().AddComponent<Keys>();
    keys.Pressed = system->Events().KeyPressed.Subscribe([system, nav](ui::KeyPress& key) {
        if (key.Handled || !nav) return;
        if (key.Is("Escape")) {
            // Handled takes the result, so it stays false if no control was pressed.
            key.Handled = ui::PressStepBack(*system);
        } else if (key.Is("F", {.Ctrl = true})) {
            key.Handled = FocusSearch(*nav, *system);
        }
    });
    keys.Typed = system->Events().TextWithoutFocus.Subscribe([system, nav](const std::string& text) {
        if (!nav || !IsTypedText(text)) return;
        if (!FocusSearch(*nav, *system)) return;
        // The field is read again and must hold the focus by now. The whole text goes in,
        // including blanks before the first visible character.
        if (ui::InputField* field = nav->searchBar.inputFieldSearch.Get(); field && field->IsFocused()) field->TypeText(text);
    });
}

}  // namespace app::scene
