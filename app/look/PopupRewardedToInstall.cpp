/*
 * Shows a yes/no popup that starts hidden and is reached through a static Instance. The Yes button
 * is wired again on each Open, the No button once at creation.
 */
#include "app/look/PopupRewardedToInstall.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace app {

PopupRewardedToInstall* PopupRewardedToInstall::Instance = nullptr;

void PopupRewardedToInstall::OnCreated() {
    Instance = this;
    engine::Ref<engine::GameObject> popup(&Owner());
    if (engine::ui::Button* no = noButton.Get()) no->AddListener([popup] {
        if (popup) popup->SetActive(false);
    });
    Owner().SetActive(false);
}

void PopupRewardedToInstall::OnDestroyed() {
    // A newer popup may have taken over Instance, so only the current holder clears it.
    if (Instance == this) Instance = nullptr;
}

void PopupRewardedToInstall::Open(std::function<void()> onYesButtonCLicked) {
    Owner().SetActive(true);
    engine::ui::Button* yes = yesButton.Get();
    if (!yes) return;
    // Without this, callbacks from earlier Open calls would run too.
    yes->RemoveAllListeners();
    engine::Ref<engine::GameObject> popup(&Owner());
    yes->AddListener([popup] {
        if (popup) popup->SetActive(false);
    });
    yes->AddListener([callback = std::move(onYesButtonCLicked)] {
        if (callback) callback();
    });
}

}  // namespace app
