/*
 * Connects the pop-up's buttons so that a press closes it and passes the mob last given to Init to
 * the matching event.
 */
#include "app/addonmaker/OptPopup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace app {

bool OptPopup::Shown() const { return Owner().ActiveSelf(); }

void OptPopup::OnCreated() {
    auto wire = [this](engine::Ref<engine::ui::Button>& button, engine::Event<MobModel&>* event) {
        if (!button) return;
        button->AddListener([this, event] {
            // Closed before the event is raised, so listeners run with the pop-up already hidden.
            Owner().SetActive(false);
            if (event && currentMobModel) event->Raise(*currentMobModel);
        });
    };
    wire(editBtn, &EditClicked);
    wire(installBtn, &InstallClicked);
    wire(resetBtn, &ResetClicked);
    wire(backgroundBtn, nullptr);
}

}  // namespace app
