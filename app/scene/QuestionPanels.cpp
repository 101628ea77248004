/*
 * Builds two modal dialogs on the canvas, a yes/no popup and a question with a text field, and
 * gives each a component holding references to its controls. Both start from the same helper,
 * which returns the full-screen object and hands back the inner sheet through an out parameter.
 * The controls go on the sheet, while the component goes on the full-screen object, so hiding that
 * object hides the scrim and the sheet together.
 */
#include "app/look/PopupRewardedToInstall.h"
#include "app/look/Theme.h"
#include "app/look/ThemeSprites.h"
#include "app/look/ThemeWidgets.h"
#include "app/scene/Screens.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiObject.h"

namespace app::scene {
namespace {

namespace ui = engine::ui;
using engine::GameObject;
namespace color = theme::color;
namespace space = theme::space;

/// A dimmed full-screen scrim with a rounded sheet in its middle.
GameObject& MakeDialog(GameObject& parent, const std::string& name, const std::string& question, float height,
                       GameObject*& sheetOut) {
    GameObject& dialog = ui::CreateStretched(parent, name);
    dialog.AddComponent<ui::Image>().SetColor(color::SCRIM);  // takes the taps meant for what is behind
    GameObject& sheet = theme::MakeCard(dialog, "Sheet");
    sheet.GetComponent<ui::RectTransform>()->SetSizeDelta({900, height});
    ui::Text& text = theme::MakeLabel(sheet, "Question", question, theme::type::HEADING);
    text.SetWrap(true);
    // The offsets keep the text in a strip at the sheet's top, 220 units less the margin, whatever
    // the height. At height 440 its lower edge is 220 above the sheet's bottom, at 600 it is 380,
    // which leaves the rest for controls.
    text.Rect().Stretch({space::XL, height - 220}, {-space::XL, -space::XL});
    sheetOut = &sheet;
    return dialog;
}

// Anchors and pivot are both at bottom centre, so x is the distance from the sheet's middle to the
// button's middle. With 360-wide buttons, -200 and 200 cover -380 to -20 and 20 to 380, leaving a
// 40-unit gap.
ui::Button& PlaceAtBottom(ui::Button& b, float x) {
    auto& r = *b.Owner().GetComponent<ui::RectTransform>();
    r.SetAnchors({0.5f, 0}, {0.5f, 0});
    r.SetPivot({0.5f, 0});
    r.SetAnchoredPosition({x, space::XL});
    return b;
}

}  // namespace

void BuildQuestionPanels(GameObject& canvas) {
    GameObject* sheet = nullptr;
    // The next MakeDialog call overwrites `sheet`, so the popup's buttons must be made before it.
    GameObject& popup = MakeDialog(canvas, "QuestionPopup", "Install this item?", 440, sheet);
    ui::Button& no = PlaceAtBottom(theme::MakeSecondaryButton(*sheet, "BtnNo", "No", {360, space::BUTTON_HEIGHT}), -200);
    ui::Button& yes = PlaceAtBottom(theme::MakePrimaryButton(*sheet, "BtnYes", "Yes", {360, space::BUTTON_HEIGHT}), 200);
    auto& component = popup.AddComponent<PopupRewardedToInstall>();
    component.yesButton = engine::Ref<ui::Button>(&yes);
    component.noButton = engine::Ref<ui::Button>(&no);
    // Created on an active object, the popup hides itself until Open().

    GameObject& question = MakeDialog(canvas, "QuestionPanel", "Name", 600, sheet);
    ui::InputField& field = ui::UiFactory::CreateInputField(*sheet, "InputFieldAnswer", "", {780, 110});
    field.Owner().GetComponent<ui::RectTransform>()->SetAnchoredPosition({0, 30});
    ui::Button& cancel = PlaceAtBottom(theme::MakeSecondaryButton(*sheet, "BtnCancel", "Cancel", {360, space::BUTTON_HEIGHT}), -200);
    ui::Button& assign = PlaceAtBottom(theme::MakePrimaryButton(*sheet, "BtnAssign", "OK", {360, space::BUTTON_HEIGHT}), 200);
    auto& panel = question.AddComponent<PanelsQuestionsWith2Btn>();
    panel.cancelBtnAnswer = engine::Ref<ui::Button>(&cancel);
    panel.assignBtnAnswer = engine::Ref<ui::Button>(&assign);
    panel.inputFieldAnswer = engine::Ref<engine::Component>(&field);
    question.SetActive(false);
}

}  // namespace app::scene
