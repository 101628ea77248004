/*
 * Folds a panel by tweening its lower anchor between the open value recorded at start and the
 * headline's lower anchor. The upper anchor of the content below is set to the same number at each
 * step, so the two edges move as one.
 */
#include "app/names/CollapsablePage.h"

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

namespace app {

void CollapsablePage::OnStart() {
    if (foldingPanel) defaultAnchorValue = foldingPanel->AnchorMin().y;
}

void CollapsablePage::SetOpenState(bool open) {
    if (!foldingPanel || !headline) return;
    const float target = open ? defaultAnchorValue : headline->AnchorMin().y;
    engine::Ref<engine::ui::RectTransform> panel = foldingPanel, below = otherContent;
    // Ends a fold still under way; otherwise two tweens would write the same anchors.
    _fold.Kill();
    _fold = GetScene()
                .Tweens()
                .To<float>([panel] { return panel->AnchorMin().y; },
                           [panel, below](float y) {
                               if (auto* p = panel.Get()) p->SetAnchorMin({p->AnchorMin().x, y});
                               if (auto* b = below.Get()) b->SetAnchorMax({b->AnchorMax().x, y});
                           },
                           target, animDuration)
                .SetTarget(*foldingPanel);
}

}  // namespace app
