#pragma once
// YourSkin: one card of the saved-skins list: the record it shows, its icon (owned by
// the card, destroyed with it), its name, and the main and option buttons.
#include "app/yourskins/DataYourSkins.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Texture.h"

#include <functional>

namespace engine::ui {
class Button;
class RawImage;
class Text;
}  // namespace engine::ui

namespace app {

class SavedSkinsController;

class YourSkin : public engine::Component {
public:
    // Scene references (set by the card template).
    engine::Ref<engine::ui::Text> nameText;
    engine::Ref<engine::ui::RawImage> iconImage;
    engine::Ref<engine::ui::Button> mainButton;
    engine::Ref<engine::ui::Button> optButton;  // may be absent

    /// Keeps the record, shows its name and icon (an absent icon leaves the image as it
    /// is) and makes the option button open the controller's option panel for this card.
    void Init(DataYourSkins inDataYourSkins, engine::Ref<engine::Texture> skinTexture,
              SavedSkinsController& skinMakerController);
    void OnOptClicked();

    const DataYourSkins& Data() const { return _data; }
    engine::Ref<engine::Texture> Icon() const { return _icon; }

    std::string TypeName() const override { return "YourSkin"; }

protected:
    void OnDestroyed() override;

private:
    DataYourSkins _data;
    engine::Ref<engine::Texture> _icon;
    engine::Ref<SavedSkinsController> _controller;
};

}  // namespace app
