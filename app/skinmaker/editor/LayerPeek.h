#pragma once
// LayerPeek: a button that shows both layers of the skin while it is held; nothing
// can be painted meanwhile.
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace app::SkinMaker {

class PanelSkinMakerController;

class LayerPeek : public engine::Component, public engine::ui::IPointerDownHandler, public engine::ui::IPointerUpHandler {
public:
    engine::Ref<PanelSkinMakerController> controller;

    void OnPointerDown(engine::ui::PointerData& e) override;
    void OnPointerUp(engine::ui::PointerData& e) override;
    std::string TypeName() const override { return "LayerPeek"; }

protected:
    void OnDisabled() override;

private:
    bool _held = false;
};

}  // namespace app::SkinMaker
