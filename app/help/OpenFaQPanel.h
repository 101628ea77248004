#pragma once
// OpenFaQPanel: one entry of a help or commands page: headline, body, turning arrow and,
// on the commands page, two buttons that copy the headline.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

#include <string>

namespace engine::ui {
class Button;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace app {

class UIAccordionElement;

class OpenFaQPanel : public engine::Component {
public:
    static constexpr float ARROW_DURATION = 0.25f;

    engine::Ref<UIAccordionElement> accordionElement;
    engine::Ref<engine::ui::RectTransform> arrowImage;
    engine::Ref<engine::ui::Text> headlineText;
    engine::Ref<engine::ui::Text> bodyText;
    bool isNeedBtnCopy = false;
    engine::Ref<engine::ui::Button> btnCopyTitle;
    engine::Ref<engine::ui::Button> btnCopy;
    std::string stringShowAlertMain;

    void Init(const std::string& question, const std::string& answer);

    std::string TypeName() const override { return "OpenFaQPanel"; }

private:
    void CopyHeadline(const std::string& question);
    void OnStateChanged(bool on);

    engine::TweenHandle _arrowTween;
};

}  // namespace app
