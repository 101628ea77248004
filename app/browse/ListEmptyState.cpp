/*
 * Polls the navigation in OnFrame and shows the message box only while the list panel is up and
 * the list last handed to the builder is empty. Visibility is settled first; the line and the
 * button are then worded from one ListContext, and Shown reads the result back.
 */
#include "app/browse/ListEmptyState.h"

#include "app/browse/ListMessages.h"
#include "app/browse/PanelsAndBtns.h"
#include "app/browse/SceneController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace app {

void ListEmptyState::OnCreated() {
    engine::Ref<ListEmptyState> self(this);
    if (engine::ui::Button* b = btnSearchAll.Get())
        b->AddListener([self] {
            if (self && self->navigation) self->navigation->SearchAll();
        });
}

void ListEmptyState::OnFrame() {
    PanelsAndBtns* nav = navigation.Get();
    SceneController* controller = nav ? nav->controllers.sceneController.Get() : nullptr;
    // With no navigation or no controller this is false, so the box hides; when it is true, nav is
    // non-null for the code below.
    const bool empty = controller && nav->ShownPanel() == PanelsAndBtns::LIST_PANEL && controller->LastInitList().empty();
    if (engine::GameObject* m = message.Get(); m && m->ActiveSelf() != empty) m->SetActive(empty);
    if (!empty) return;
    const ListContext context = nav->CurrentListContext();
    if (engine::ui::Text* t = text.Get()) {
        const std::string line = EmptyListText(context);
        if (t->GetText() != line) t->SetText(line);
    }
    if (engine::ui::Button* b = btnSearchAll.Get()) {
        const bool offer = OffersSearchAll(context);
        if (b->Owner().ActiveSelf() != offer) b->Owner().SetActive(offer);
    }
}

std::optional<std::string> ListEmptyState::Shown() const {
    const engine::GameObject* m = message.Get();
    if (!m || !m->ActiveInHierarchy()) return std::nullopt;
    const engine::ui::Text* t = text.Get();
    // A visible box without a text gives an empty string, distinct from nullopt.
    return t ? t->GetText() : std::string();
}

}  // namespace app
