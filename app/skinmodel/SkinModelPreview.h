#pragma once
// The skin maker's preview content, built into a panel: the 3D view of the player
// model (a raw image the model turns in by dragging), the icon camera and the model
// picker below it. The editor and the skin maker panel build on the parts it returns.
#include "app/skinmodel/IconCameraScreen.h"
#include "app/skinmodel/ModelPreview.h"
#include "app/skinmodel/RollingModel.h"
#include "app/skinmodel/TitleAutoSwipePickModels.h"
#include "engine/render3d/Camera.h"
#include "engine/render3d/ModelView.h"

#include <optional>

namespace app::SkinMaker {

/// Canvas units of the picker strip under the view.
constexpr float MODEL_PICKER_HEIGHT = 150;
/// Where the cameras stand: on the model's front side, looking at its centre.
constexpr float PREVIEW_CAMERA_DISTANCE = 5;
constexpr float PREVIEW_FIELD_OF_VIEW = 30;

struct SkinModelPreviewOptions {
    /// Add the two built-in templates ("Classic", "Slim") with their generated skins.
    bool defaultTemplates = true;
    /// A change of the picker shows that template's model with its default skin.
    bool followPicker = true;
    float mouseSensitivity = 0.5f;
};

struct SkinModelPreviewParts {
    engine::Ref<engine::GameObject> root;  // "SkinModelPreview", stretched over the parent
    engine::Ref<engine::GameObject> view;  // "ModelView": raw image, view, rotator, preview, icon capture
    engine::Ref<engine::render3d::ModelView> modelView;
    engine::Ref<engine::render3d::Camera> camera;      // "ModelView/ModelCamera"
    engine::Ref<engine::render3d::Camera> iconCamera;  // "ModelView/IconCamera", inactive
    engine::Ref<RollingModel> rollingModel;
    engine::Ref<IconCameraScreen> iconCameraScreen;
    engine::Ref<ModelPreview> preview;
    engine::Ref<TitleAutoSwipePickModels> picker;  // "ModelPicker"
};

/// What a screen point over the model hits, in the skin's terms.
struct SkinPick {
    engine::render3d::RaycastHit Hit;  // object, collider, texture coordinate...
    FacePlace Place;                   // layer, body part, face
    int PixelX = 0, PixelY = 0;        // (u × width, v × height) truncated, row 0 at the bottom
};
/// Casts through a UI screen point of the view; nothing when it misses the model (or
/// hits a collider that is not a model layer). `width` × `height`: the skin's size.
std::optional<SkinPick> PickSkin(const engine::render3d::ModelView& view, engine::Vec2 screen, int width, int height);

/// Builds the preview under `parent` and shows the first template's model.
SkinModelPreviewParts BuildSkinModelPreview(engine::GameObject& parent, const SkinModelPreviewOptions& options = {});

}  // namespace app::SkinMaker
