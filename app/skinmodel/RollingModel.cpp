#include "app/skinmodel/RollingModel.h"

namespace app::SkinMaker {

using engine::Quaternion;

void RollingModel::Initialize3DModel(engine::GameObject& model) {
    angleHorizontalSpeed = 0;
    angleVerticalSpeed = 0;
    _canRotate = true;
    _model = model.Self();
    originQuaternionModel = model.WorldRotation();
}

void RollingModel::Close3DModel() {
    _canRotate = false;
    if (engine::GameObject* m = _model.Get()) m->SetWorldRotation(originQuaternionModel);
    _model = nullptr;
    originQuaternionModel = Quaternion::Identity();
}

void RollingModel::OnDrag(engine::ui::PointerData& e) {
    if (!_canRotate) return;
    angleHorizontalSpeed -= e.Delta.x * mouseSensitivity;
    angleVerticalSpeed -= e.Delta.y * mouseSensitivity;
    Apply();
}

void RollingModel::Apply() {
    engine::GameObject* m = _model.Get();
    if (!m) return;
    // The vertical turn goes first, about the model's own (origin-turned) axes.
    m->SetWorldRotation(originQuaternionModel * Quaternion::AxisAngle(angleHorizontalSpeed, {0, 1, 0}) *
                        Quaternion::AxisAngle(angleVerticalSpeed, {-1, 0, 0}));
}

}  // namespace app::SkinMaker
