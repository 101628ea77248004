/*
 * Fills one card with its record and icon, and passes a click on its option button to the
 * controller by the record's name.
 */
#include "app/yourskins/YourSkin.h"

#include "app/yourskins/SavedSkinsController.h"
#include "engine/encoding/DisplayText.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace app {

void YourSkin::Init(DataYourSkins inDataYourSkins, engine::Ref<engine::Texture> skinTexture,
                    SavedSkinsController& skinMakerController) {
    _data = std::move(inDataYourSkins);
    if (nameText) nameText->SetText(engine::DisplayText::Line(_data.name));
    if (skinTexture) {
        // The card takes ownership of the new icon, so the one it held is released first. With a
        // null texture the old icon stays.
        engine::Texture::Destroy(_icon);
        _icon = skinTexture;
        if (iconImage) iconImage->SetTexture(_icon, _data.urlPathIcon);
    }
    _controller = engine::Ref<SavedSkinsController>(&skinMakerController);
    // The listener holds a reference to the card and checks it before the call.
    if (optButton) optButton->AddListener([self = engine::Ref<YourSkin>(this)] {
        if (self) self->OnOptClicked();
    });
}

void YourSkin::OnOptClicked() {
    if (_controller) _controller->OpenOptionPanel(_data.name);
}

void YourSkin::OnDestroyed() { engine::Texture::Destroy(_icon); }

}  // namespace app
