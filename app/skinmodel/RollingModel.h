#pragma once
// RollingModel: turns the preview model by dragging. It sits on the preview's view
// object, which receives the drags; the model instance is created as its child. Several
// fingers dragging at once turn it by their middle's movement, as one finger would.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

#include <vector>

namespace app::SkinMaker {

class RollingModel : public engine::Component,
                     public engine::ui::IBeginDragHandler,
                     public engine::ui::IDragHandler,
                     public engine::ui::IEndDragHandler {
public:
    /// Degrees per pixel of drag (scene setting).
    float mouseSensitivity = 0.5f;
    /// The accumulated angles, degrees; neither is limited, so the model can turn over.
    float angleHorizontalSpeed = 0;
    float angleVerticalSpeed = 0;
    engine::Quaternion originQuaternionModel;

    /// Drags rotate only while this is true; the editor clears it while a stroke paints.
    bool CanRotateModel() const { return _canRotate; }
    void SetCanRotateModel(bool on) { _canRotate = on; }

    /// Starts turning `model` from its current world rotation with both angles at 0.
    void Initialize3DModel(engine::GameObject& model);
    /// Puts the origin rotation back, forgets the model and stops rotating.
    void Close3DModel();
    engine::GameObject* Model() const { return _model.Get(); }

    void OnBeginDrag(engine::ui::PointerData& e) override;
    void OnDrag(engine::ui::PointerData& e) override;
    void OnEndDrag(engine::ui::PointerData& e) override;
    std::string TypeName() const override { return "RollingModel"; }

protected:
    void OnDisabled() override { _dragging.clear(); }

private:
    void Apply();

    engine::Ref<engine::GameObject> _model;
    bool _canRotate = true;
    std::vector<int> _dragging;  // pointer ids
};

}  // namespace app::SkinMaker
