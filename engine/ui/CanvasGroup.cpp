/*
 * Both queries walk from an object to the root on each call and cache nothing: alphas 0.5 and 0.5
 * give 0.25, and one non-interactable live group decides the answer.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

float CanvasGroup::EffectiveAlpha(const GameObject& o) {
    float a = 1;
    for (const GameObject* p = &o; p; p = p->Parent())
        if (auto* g = p->GetComponent<CanvasGroup>(); g && g->IsLive()) a *= g->Alpha();
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->Parent())
        if (auto* g = p->GetComponent<CanvasGroup>(); g && g->IsLive() && !g->Interactable()) return false;
    return true;
}

}  // namespace engine::ui
