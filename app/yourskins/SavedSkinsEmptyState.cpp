/*
 * Polls the saved list each frame and switches the empty-list message to match it.
 */
#include "app/yourskins/SavedSkinsEmptyState.h"

#include "app/yourskins/SavedSkinsController.h"
#include "engine/core/GameObject.h"

namespace app {

std::optional<std::string> SavedSkinsEmptyState::Shown() const {
    if (!message || !message->ActiveInHierarchy()) return std::nullopt;
    return std::string(TEXT);
}

void SavedSkinsEmptyState::OnFrame() {
    const SavedSkinsController* c = controller.Get();
    // HasStore comes first: without a store the list counts as not empty, hiding the message.
    const bool empty = c && c->HasStore() && c->Store().List().empty();
    if (message && message->ActiveSelf() != empty) message->SetActive(empty);
}

}  // namespace app
