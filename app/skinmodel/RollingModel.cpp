/*
 * Sums drags into two angles and rebuilds the model's rotation from its origin each time, so
 * rounding errors don't pile up over many small turns. Initialize3DModel must come first, since
 * without a model Apply does nothing; Close3DModel undoes the turn.
 */
#include "app/skinmodel/RollingModel.h"

#include <algorithm>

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

void RollingModel::OnBeginDrag(engine::ui::PointerData& e) {
    // A pointer listed twice would shrink every finger's share.
    if (std::find(_dragging.begin(), _dragging.end(), e.PointerId) == _dragging.end()) _dragging.push_back(e.PointerId);
}

void RollingModel::OnDrag(engine::ui::PointerData& e) {
    if (!_canRotate) return;
    // Each finger moves the middle of them all by its share.
    const float share = 1.0f / static_cast<float>(std::max<size_t>(1, _dragging.size()));
    // Two fingers that each move 10 pixels at sensitivity 0.5 add 2.5 degrees apiece, 5 in all,
    // the same as one finger moving 10.
    angleHorizontalSpeed -= e.Delta.x * mouseSensitivity * share;
    angleVerticalSpeed -= e.Delta.y * mouseSensitivity * share;
    Apply();
}

void RollingModel::OnEndDrag(engine::ui::PointerData& e) {
    std::erase(_dragging, e.PointerId);
}

void RollingModel::Apply() {
    engine::GameObject* m = _model.Get();
    if (!m) return;
    // The vertical turn goes first, about the model's own (origin-turned) axes.
    m->SetWorldRotation(originQuaternionModel * Quaternion::AxisAngle(angleHorizontalSpeed, {0, 1, 0}) *
                        Quaternion::AxisAngle(angleVerticalSpeed, {-1, 0, 0}));
}

}  // namespace app::SkinMaker
