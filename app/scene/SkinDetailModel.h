#pragma once
// The skin detail page's turning 3D model: once the skin's file is on disk the page shows
// the skin on the player model (our renderer, as the randomizer does) in place of the flat
// picture, which stays while the file is not there yet (or is no skin).
#include "engine/core/Component.h"
#include "engine/gfx/Texture.h"

#include <string>

namespace engine {
class AutomationDriver;
}
namespace engine::ui {
class RawImage;
}
namespace app {
class SceneController;
}
namespace app::SkinMaker {
class ModelPreview;
}

namespace app::scene {

class SkinDetailModel : public engine::Component {
public:
    engine::Ref<SceneController> controller;
    engine::Ref<engine::ui::RawImage> flatPicture;
    engine::Ref<engine::GameObject> modelRoot;  // the preview's "SkinModelPreview"
    engine::Ref<SkinMaker::ModelPreview> preview;

    /// The skin path whose file the model wears, "" while the flat picture shows.
    const std::string& ShownPath() const { return _shownPath; }
    std::string TypeName() const override { return "SkinDetailModel"; }

protected:
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void ShowFlat();
    std::string _itemPath;   // the item whose page shows
    std::string _shownPath;  // the skin on the model
    engine::Ref<engine::Texture> _skin;
    int _framesToCheck = 0;
};

/// The "skindetail" probe: {"modelShown","path","flatShown"} of the page's model.
void RegisterSkinDetailProbe(engine::AutomationDriver& driver, engine::GameObject& root);

/// Builds the model over the skin page's preview area and wires it to the controller.
SkinDetailModel& BuildSkinDetailModel(engine::GameObject& previewArea, SceneController& controller, engine::ui::RawImage& flat);

}  // namespace app::scene
