/*
 * Opens and closes an entry by animating the preferred height of its layout element. One frame
 * after creation the headline is measured, and that becomes the closed height; the open height is
 * worked out anew at each opening, because it depends on the body's text and width. The toggle's
 * value change starts the height tween and, for a flagged entry, a scroll of the list alongside
 * it.
 */
#include "app/help/UIAccordionElement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/ScrollRect.h"

namespace app {

namespace ui = engine::ui;

void UIAccordionElement::OnCreated() {
    ui::Toggle::OnCreated();
    // No check mark and no tint: the entry's height and arrow are its only state display.
    SetCheckmark(nullptr);
    SetTargetGraphic(nullptr);
    _layoutElement = Owner().GetComponent<ui::LayoutElement>();
    AddListener([this](bool on) { OnValueChanged(on); });
    StartRoutine(MeasureHeadline());
}

engine::Routine UIAccordionElement::MeasureHeadline() {
    co_await engine::WaitFrame{};  // the layout has run once by now
    if (Owner().ChildCount() == 0) co_return;
    engine::GameObject& headline = Owner().GetChild(0);
    // Axis 1 is the vertical one. The result serves as the headline's minimum and as the height
    // the entry returns to when closed.
    const float h = ui::LayoutUtility::Preferred(headline, 1);
    if (auto* headlineElement = headline.GetComponent<ui::LayoutElement>()) {
        headlineElement->MinHeight = h;
        headlineElement->SetDirty();
    }
    minPreferredHeight = h;
    if (ui::LayoutElement* element = _layoutElement.Get()) {
        // Without a minimum the entry's column would report the body's padding as its
        // least height, and a closed entry would show the top of its body.
        element->MinHeight = h;
        element->PreferredHeight = h;
        element->SetDirty();
    }
}

// Finds the full height by lifting the limit for a moment: a preferred height of -1 means unset,
// so the rebuilt layout reports what the content needs. The old value is then put back, so the
// tween starts from the height now shown and the entry does not jump.
float UIAccordionElement::ExpandedHeight() {
    ui::LayoutElement* element = _layoutElement.Get();
    if (!element) return minPreferredHeight;
    const float remembered = element->PreferredHeight;
    element->PreferredHeight = -1;
    ui::LayoutRebuilder::Rebuild(Owner());
    const float natural = ui::LayoutUtility::Preferred(Owner(), 1);
    element->PreferredHeight = remembered;
    element->SetDirty();
    return natural + HEIGHT_SLACK;
}

void UIAccordionElement::OnValueChanged(bool on) {
    ui::LayoutElement* element = _layoutElement.Get();
    if (!element) return;
    const float target = on ? ExpandedHeight() : minPreferredHeight;
    // A tween still running is stopped before the next starts, so tapping during the motion turns
    // it around from the current height.
    _heightTween.Kill();
    engine::Ref<ui::LayoutElement> ref(element);
    _heightTween = GetScene()
                       .Tweens()
                       .To<float>([ref] { return ref->PreferredHeight; },
                                  [ref](float v) {
                                      ref->PreferredHeight = v;
                                      ref->SetDirty();
                                  },
                                  target, ANIM_DURATION)
                       .SetTarget(*element);
    // FaqPanelController sets this flag on a page's last entry, which would otherwise open beyond
    // the visible part of the list. The scroll takes as long as the growth, so the two move
    // together.
    if (on && DoMagnetScrollOnOpen) {
        if (auto* scroll = Owner().GetComponentInParent<ui::ScrollRect>()) {
            engine::Ref<ui::ScrollRect> scrollRef(scroll);
            _scrollTween.Kill();
            _scrollTween = GetScene()
                               .Tweens()
                               .To<float>([scrollRef] { return scrollRef->VerticalNormalizedPosition(); },
                                          [scrollRef](float v) { scrollRef->SetVerticalNormalizedPosition(v); }, 0.0f,
                                          ANIM_DURATION)
                               .SetTarget(*scroll);
        }
    }
}

}  // namespace app
