/*
 * Turns the page text into accordion entries, taking two lines at a time as headline and body. The
 * split lines are kept for later builds, but the entries are not: leaving the page destroys them,
 * so the next build starts anew.
 */
#include "app/help/FaqPanelController.h"

#include "app/help/FaqLines.h"
#include "app/help/OpenFaQPanel.h"
#include "app/help/UIAccordionElement.h"
#include "engine/core/GameObject.h"

namespace app {

void FaqPanelController::InitNewListFaq() {
    if (!_stringsKnown) {
        Strings = SplitFaqLines(textFaq);
        _stringsKnown = true;
    }
    engine::GameObject& parent = *container;
    const size_t count = Strings.size();
    // With six lines the entries start at 0, 2 and 4. Only the last, where 4 + 2 equals the count,
    // gets the scroll flag, and no separator follows it.
    for (size_t i = 0; i + 1 < count; i += 2) {
        OpenFaQPanel& entry = entryTemplate(parent);
        entry.accordionElement->SetGroup(toggleGroup.Get());
        entry.Init(Strings[i], Strings[i + 1]);
        if (i + 2 == count)
            entry.accordionElement->DoMagnetScrollOnOpen = true;
        else if (separatorTemplate)
            separatorTemplate(parent);
    }
}

std::vector<OpenFaQPanel*> FaqPanelController::Entries() const {
    std::vector<OpenFaQPanel*> out;
    engine::GameObject* parent = container.Get();
    if (!parent) return out;
    // Children already marked for destruction can still be in the list, so they are skipped.
    for (auto& child : parent->Children())
        if (!child->IsDestroyPending())
            if (auto* entry = child->GetComponent<OpenFaQPanel>()) out.push_back(entry);
    return out;
}

void FaqPanelController::OnDisabled() {
    engine::GameObject* parent = container.Get();
    if (!parent) return;
    for (auto& child : parent->Children()) child->Destroy();
}

}  // namespace app
