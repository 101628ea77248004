/*
 * Fills one entry and ties its widgets together. Init sets the texts and listens to the accordion,
 * whose state then turns the arrow and shows or hides the title's copy button.
 */
#include "app/help/OpenFaQPanel.h"

#include "app/help/UIAccordionElement.h"
#include "app/packs/AndroidBridge.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTweens.h"

namespace app {

// Call once per entry: every call adds further listeners to the buttons and the accordion.
void OpenFaQPanel::Init(const std::string& question, const std::string& answer) {
    if (isNeedBtnCopy) {
        // Both buttons copy the question, even the one under the answer.
        for (auto* button : {btnCopyTitle.Get(), btnCopy.Get()})
            if (button) button->AddListener([this, question] { CopyHeadline(question); });
    }
    headlineText->SetText(question);
    bodyText->SetText(answer);
    accordionElement->AddListener([this](bool on) { OnStateChanged(on); });
}

void OpenFaQPanel::CopyHeadline(const std::string& question) {
    engine::ui::UiSystem::Of(GetScene()).GetClipboard().SetText(question);
    AndroidBridge::InsBridge().ShowToastShort(stringShowAlertMain);
}

void OpenFaQPanel::OnStateChanged(bool on) {
    if (isNeedBtnCopy && btnCopyTitle) btnCopyTitle->Owner().SetActive(!on);
    engine::ui::RectTransform* arrow = arrowImage.Get();
    if (!arrow) return;
    // The running turn is stopped first, so quick taps do not leave two tweens pulling the arrow
    // in opposite directions.
    _arrowTween.Kill();
    _arrowTween = engine::ui::TweenRotation(*arrow, on ? 180.0f : 0.0f, ARROW_DURATION);
}

}  // namespace app
