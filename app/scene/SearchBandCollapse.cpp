/*
 * Recomputes the shift on each late frame from the remembered unshifted positions, so repeated
 * runs do not add up and setters run only on a change.
 */
#include "app/scene/SearchBandCollapse.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace app::scene {

void SearchBandCollapse::Shift(engine::ui::RectTransform& rect, Moved& moved, float shift) {
    const float now = rect.OffsetMax().y;
    // The navigation may have set the top again since: that is the new base.
    const float base = moved.Known && now == moved.Written ? now - moved.Shift : now;
    // With band 100, a top of -200 becomes -100. Next frame -100 equals Written, so the base is
    // -200 again and nothing moves. If the navigation sets -150, that becomes the base.
    const float wanted = base + shift;
    if (wanted != now) rect.SetOffsetMax({rect.OffsetMax().x, wanted});
    moved = {wanted, shift, true};
}

void SearchBandCollapse::Apply() {
    const bool hasSearch = (searchOpen && searchOpen->ActiveSelf()) || (searchField && searchField->ActiveSelf());
    const float shift = hasSearch ? 0 : band;
    if (engine::ui::RectTransform* bar = subGroupBar.Get()) {
        if (!_barKnown) {
            // Taken once, at the first run.
            _barBase = bar->AnchoredPosition().y;
            _barKnown = true;
        }
        if (bar->AnchoredPosition().y != _barBase + shift) bar->SetAnchoredPosition({bar->AnchoredPosition().x, _barBase + shift});
    }
    _moved.resize(lists.size());
    for (size_t i = 0; i < lists.size(); ++i)
        if (engine::ui::RectTransform* r = lists[i].Get()) Shift(*r, _moved[i], shift);
}

}  // namespace app::scene
