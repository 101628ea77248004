/*
 * Builds the lookup stage as one tree and switches the player model between its two arm shapes.
 * The camera and the turntable hang under the view, and both models under the turntable, so one
 * rotation carries skin and cape together. The shape is kept nowhere but in the meshes:
 * SetPlayerModelShape replaces them and PlayerModelIsSlim reads the inner one back.
 */
#include "app/names/LookupModels.h"

#include "app/look/Theme.h"
#include "app/skinmodel/CapeModel.h"
#include "app/skinmodel/PlayerModel.h"
#include "app/skinmodel/RollingModel.h"
#include "engine/render3d/Camera.h"
#include "engine/render3d/MeshCollider.h"
#include "engine/render3d/MeshRenderer.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiObject.h"

namespace app {

namespace sm = app::SkinMaker;
namespace r3d = engine::render3d;
using engine::GameObject;

namespace {

// The layers are found by child name, so renaming those children breaks both shape functions; the
// result is null when the child is absent.
GameObject* LayerOf(const GameObject& model, sm::Layer layer) {
    return model.FindChild(layer == sm::Layer::Inner ? "InnerLayer" : "OuterLayer");
}

}  // namespace

LookupModels BuildLookupModels(GameObject& parent) {
    LookupModels parts;
    GameObject& view = engine::ui::CreateStretched(parent, "ModelView");
    view.AddComponent<engine::ui::RawImage>().SetColor(engine::Color::White());  // takes the drags too
    parts.view = view.Self();

    GameObject& cameraObject = view.CreateChild("ModelCamera");
    cameraObject.SetLocalPosition({0, 0, -LOOKUP_CAMERA_DISTANCE});
    auto& camera = cameraObject.AddComponent<r3d::Camera>();
    camera.SetFieldOfView(LOOKUP_FIELD_OF_VIEW);
    camera.SetClearColor(theme::color::CLEAR);
    camera.SetRoot(view.Self());
    auto& modelView = view.AddComponent<r3d::ModelView>();
    modelView.SetCamera(&camera);
    parts.modelView = &modelView;

    GameObject& turntable = view.CreateChild("Turntable");
    turntable.SetLocalRotation(engine::Quaternion::AxisAngle(LOOKUP_START_TURN, {0, 1, 0}));
    parts.turntable = turntable.Self();
    GameObject& skin = sm::CreatePlayerModel(turntable, {"Classic", false, {}});
    skin.SetName("SkinModel");
    parts.skinModel = skin.Self();
    parts.capeModel = sm::CreateCapeModel(turntable).Self();
    skin.SetActive(false);  // until a lookup brings their pictures
    parts.capeModel->SetActive(false);

    // Handed the turntable rather than a model, so that dragging leaves the camera and the models'
    // own transforms alone.
    view.AddComponent<sm::RollingModel>().Initialize3DModel(turntable);
    return parts;
}

void SetPlayerModelShape(GameObject& model, bool slim) {
    for (sm::Layer layer : {sm::Layer::Inner, sm::Layer::Outer}) {
        GameObject* o = LayerOf(model, layer);
        if (!o) continue;
        auto mesh = sm::PlayerLayerMesh(layer, slim);
        if (auto* r = o->GetComponent<r3d::MeshRenderer>()) r->SetMesh(mesh);
        // The collider takes the same mesh as the renderer, so that hits keep matching the arms
        // that are drawn.
        if (auto* c = o->GetComponent<r3d::MeshCollider>()) c->SetMesh(mesh);
    }
}

bool PlayerModelIsSlim(const GameObject& model) {
    const GameObject* o = LayerOf(model, sm::Layer::Inner);
    const auto* r = o ? o->GetComponent<r3d::MeshRenderer>() : nullptr;
    // Compares against the slim mesh for the same layer; a model without an inner layer or a
    // renderer counts as not slim.
    return r && r->GetMesh() == sm::PlayerLayerMesh(sm::Layer::Inner, true);
}

}  // namespace app
