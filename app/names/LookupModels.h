#pragma once
// The lookup screen's 3D stage: a view the user turns by dragging, holding the player
// model that wears the looked-up skin and the cape model behind its back.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render3d/ModelView.h"

namespace app {

/// Where the camera stands, on the model's front side, and how far the stage starts turned
/// (degrees about the vertical) so that the model shows some depth.
constexpr float LOOKUP_CAMERA_DISTANCE = 4.6f;
constexpr float LOOKUP_FIELD_OF_VIEW = 30;
constexpr float LOOKUP_START_TURN = -30;

struct LookupModels {
    engine::Ref<engine::GameObject> view;  // "ModelView": RawImage, ModelView, RollingModel
    engine::Ref<engine::render3d::ModelView> modelView;
    engine::Ref<engine::GameObject> turntable;  // "ModelView/Turntable": what dragging turns
    engine::Ref<engine::GameObject> skinModel;  // "Turntable/SkinModel": InnerLayer, OuterLayer
    engine::Ref<engine::GameObject> capeModel;  // "Turntable/CapeModel"
};

/// Builds the view stretched over `parent`, with both models hidden and wearing no texture.
LookupModels BuildLookupModels(engine::GameObject& parent);

/// Gives a player model's layers the classic or the slim-armed shape (meshes and colliders).
void SetPlayerModelShape(engine::GameObject& model, bool slim);
bool PlayerModelIsSlim(const engine::GameObject& model);

}  // namespace app
