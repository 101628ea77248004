#include "app/browse/PanelsAndBtns.h"
#include "app/scene/SkinMakerJoin.h"
#include "app/yourskins/SavedSkinsController.h"
#include "engine/gfx/Texture.h"
#include "engine/host/QuitGuard.h"

namespace app::scene {

void WireSkinMakerWaysInAndOut(SavedSkinsController& savedRef, PanelsAndBtns& navigation) {
    engine::Ref<SavedSkinsController> saved(&savedRef);
    // The saved half hides its list (whose transparent cards would take the editor's
    // taps), starts a fresh record and owns the texture from here on.
    navigation.startEditFromRandomizer = [saved](engine::Ref<engine::Texture> texture) {
        if (saved) saved->StartEditFromRandomizer(texture);
        else engine::Texture::Destroy(texture);
    };
    navigation.askBeforeMenu = [saved](std::function<void()> proceed) {
        return !saved || saved->AskBeforeLeaving(std::move(proceed));
    };
    engine::QuitGuard::Set([saved] {
        if (!saved) return true;
        // The close button while the question shows answers it as Stay does.
        if (saved->ShownDialog() == SavedSkinsController::DIALOG_SAVE_BEFORE_LEAVING) {
            saved->OnDialogStay();
            return false;
        }
        return saved->AskBeforeLeaving([] { engine::QuitGuard::Confirm(); });
    });
}

}  // namespace app::scene
