/*
 * Builds a card under the start-up blocker, made of a message above two buttons that stand side by
 * side. The card is left inactive, and references to it and to both buttons go into the
 * controller. No listener is attached here, so showing the card and answering taps is done through
 * those references.
 */
#include "app/scene/CatalogRetry.h"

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

constexpr float CARD_WIDTH = 860;
constexpr float CARD_HEIGHT = 420;
constexpr float BUTTON_WIDTH = 360;

// Both anchors sit on the parent's middle, so `size` is the real size and `position` is the offset
// of the object's centre from the parent's centre. The RectTransform is dereferenced unchecked, so
// the object must already have one.
ui::RectTransform& Centre(GameObject& o, engine::Vec2 size, engine::Vec2 position) {
    auto& rect = *o.GetComponent<ui::RectTransform>();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

ui::Text& Label(GameObject& o, const char* text, float size, engine::Color color) {
    auto& label = o.AddComponent<ui::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(ui::TextAnchor::MiddleCenter);
    label.SetWrap(true);
    label.SetColor(color);
    // The text takes no hits, so a tap on a button's label lands on the button's face behind it.
    label.SetRaycastTarget(false);
    return label;
}

}  // namespace

void BuildCatalogRetry(GameObject& blocker, SceneController& controller) {
    using namespace theme;
    GameObject& card = ui::CreateUiObject(blocker, "CatalogRetry");
    Centre(card, {CARD_WIDTH, CARD_HEIGHT}, {0, 0});
    auto& back = card.AddComponent<ui::Image>();
    back.SetColor(color::SURFACE_RAISED);
    back.SetRaycastTarget(true);

    GameObject& message = ui::CreateUiObject(card, "Message");
    // The message is 210 units tall and centred 105 - M above the card's middle, so it fills the
    // upper half, moved down by M.
    Centre(message, {CARD_WIDTH - 2 * space::L, CARD_HEIGHT / 2}, {0, CARD_HEIGHT / 4 - space::M});
    Label(message, "The catalog could not be loaded. Check the connection and try again.", type::BODY, color::TEXT);

    // The buttons' centres lie 105 units below the card's middle, raised by S.
    const float row = -CARD_HEIGHT / 4 + space::S;
    // Half a button is 180 units, so centres at plus and minus (180 + M) leave a gap of 2 * M
    // between the two.
    const float apart = BUTTON_WIDTH / 2 + space::M;
    GameObject& button = ui::CreateUiObject(card, "BtnRetry");
    Centre(button, {BUTTON_WIDTH, space::BUTTON_HEIGHT}, {apart, row});
    auto& face = button.AddComponent<ui::Image>();
    face.SetColor(color::ACCENT);
    face.SetRaycastTarget(true);
    auto& retry = button.AddComponent<ui::Button>();
    GameObject& label = ui::CreateStretched(button, "Label");
    Label(label, "Retry", type::LABEL, color::ON_ACCENT);

    // Without a catalog the skin maker, saved skins, help and the rest still work.
    GameObject& onward = ui::CreateUiObject(card, "BtnContinue");
    Centre(onward, {BUTTON_WIDTH, space::BUTTON_HEIGHT}, {-apart, row});
    auto& onwardFace = onward.AddComponent<ui::Image>();
    onwardFace.SetColor(color::SURFACE_PRESSED);
    onwardFace.SetRaycastTarget(true);
    auto& proceed = onward.AddComponent<ui::Button>();
    GameObject& onwardLabel = ui::CreateStretched(onward, "Label");
    Label(onwardLabel, "Continue offline", type::LABEL, color::TEXT);

    card.SetActive(false);
    controller.catalogRetryMessage = engine::Ref<GameObject>(&card);
    controller.btnRetryLoad = engine::Ref<ui::Button>(&retry);
    controller.btnContinueOffline = engine::Ref<ui::Button>(&proceed);
}

}  // namespace app
