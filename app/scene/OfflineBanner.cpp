/*
 * Builds a hidden strip with a message and a retry button along the bottom of a panel, then
 * registers its parts with the SceneController. No text is set for the message and no press
 * handler is attached here; the controller's entry holds the references needed for both.
 */
#include "app/scene/OfflineBanner.h"

#include "app/browse/SceneController.h"
#include "app/look/Theme.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"

namespace app {

namespace {

namespace ui = engine::ui;
using engine::GameObject;

constexpr float BANNER_HEIGHT = 110;
constexpr float BUTTON_WIDTH = 220;

}  // namespace

void BuildOfflineBanner(GameObject& panel, SceneController& controller) {
    using namespace theme;
    GameObject& banner = ui::CreateUiObject(panel, "OfflineBanner");
    auto& rect = *banner.GetComponent<ui::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetPivot({0.5f, 0});
    rect.SetSizeDelta({0, BANNER_HEIGHT});
    rect.SetAnchoredPosition({0, 0});
    auto& back = banner.AddComponent<ui::Image>();
    back.SetColor(color::SURFACE_RAISED);
    // The strip takes presses itself, so a tap beside the button does not reach the list behind
    // it.
    back.SetRaycastTarget(true);

    GameObject& message = ui::CreateUiObject(banner, "Message");
    auto& messageRect = *message.GetComponent<ui::RectTransform>();
    messageRect.SetAnchors({0, 0}, {1, 1});
    messageRect.SetOffsetMin({space::L, 0});
    // The button takes 220 units plus a margin of M at the right edge; the second M is the gap
    // between message and button.
    messageRect.SetOffsetMax({-(BUTTON_WIDTH + 2 * space::M), 0});
    auto& text = message.AddComponent<ui::Text>();
    text.SetFontSize(type::CAPTION);
    text.SetColor(color::WARNING);
    text.SetAlignment(ui::TextAnchor::MiddleLeft);
    text.SetRaycastTarget(false);

    GameObject& button = ui::CreateUiObject(banner, "BtnRetry");
    auto& buttonRect = *button.GetComponent<ui::RectTransform>();
    buttonRect.SetAnchors({1, 0.5f}, {1, 0.5f});
    buttonRect.SetPivot({1, 0.5f});
    // Leaves S above and below the button, as it is centred in the banner's height of 110.
    buttonRect.SetSizeDelta({BUTTON_WIDTH, BANNER_HEIGHT - 2 * space::S});
    buttonRect.SetAnchoredPosition({-space::M, 0});
    auto& face = button.AddComponent<ui::Image>();
    face.SetColor(color::ACCENT);
    face.SetRaycastTarget(true);
    auto& retry = button.AddComponent<ui::Button>();
    GameObject& label = ui::CreateStretched(button, "Label");
    auto& labelText = label.AddComponent<ui::Text>();
    labelText.SetText("Retry");
    labelText.SetFontSize(type::LABEL);
    labelText.SetColor(color::ON_ACCENT);
    labelText.SetAlignment(ui::TextAnchor::MiddleCenter);
    // Presses on the word must land on the button's face, not on the label.
    labelText.SetRaycastTarget(false);

    banner.SetActive(false);
    // Adds one entry for each call, so every panel needs a single call; a second one would stack
    // another banner on the first.
    controller.offlineBanners.push_back(
        {engine::Ref<GameObject>(&banner), engine::Ref<ui::Text>(&text), engine::Ref<ui::Button>(&retry)});
}

}  // namespace app
