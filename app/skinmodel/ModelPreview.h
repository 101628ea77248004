#pragma once
// ModelPreview: the skin maker's 3D preview. It owns the model templates (and their
// default skins), shows one model at a time under the rolling view, and keeps the
// start rotation the icon capture needs.
#include "app/skinmodel/PlayerModel.h"
#include "engine/core/Component.h"
#include "engine/render3d/MeshRenderer.h"

#include <vector>

namespace app::SkinMaker {

class RollingModel;

/// 1.1 on screens whose safe area is at least 1284 pixels wide, else 1.
float SizeScaleForSafeAreaWidth(float width);

class ModelPreview : public engine::Component {
public:
    /// Where models are created (the RollingModel's object), and its rotator.
    engine::Ref<engine::GameObject> modelParent;
    engine::Ref<RollingModel> rollingModel;
    /// Multiplies a new model's local scale; decided on the first frame from the safe area.
    float sizeScale = 1;

    /// Adds a template; one without a readable RGBA32 default skin is refused (logged,
    /// false). The preview owns the skin from then on and destroys it with itself.
    bool AddTemplate(PlayerModelTemplate tmpl);
    const std::vector<PlayerModelTemplate>& Templates() const { return _templates; }

    /// Replaces the shown model with one of template `index` (clamped), dressed in
    /// `skin` if given, else the template's default skin; restarts the rotation.
    engine::GameObject& ShowModel(int index, engine::Ref<engine::Texture> skin = {});
    engine::GameObject* CurrentModel() const { return _model.Get(); }
    int CurrentTemplate() const { return _templateIndex; }
    /// The local rotation the current model was created with.
    engine::Quaternion StartRotation() const { return _startRotation; }
    /// Readies the model for the icon: both layers get a new shown material with `skin`
    /// and the model turns back to its start rotation (the rotator's angles stay).
    void PrepareIcon(engine::Ref<engine::Texture> skin);
    /// First and second renderer of the current model (inner body, outer overlay).
    engine::render3d::MeshRenderer* InnerRenderer() const;
    engine::render3d::MeshRenderer* OuterRenderer() const;

    std::string TypeName() const override { return "ModelPreview"; }

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    std::vector<PlayerModelTemplate> _templates;
    engine::Ref<engine::GameObject> _model;
    int _templateIndex = 0;
    engine::Quaternion _startRotation;
};

}  // namespace app::SkinMaker
