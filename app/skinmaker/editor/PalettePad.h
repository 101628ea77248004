#pragma once
// PalettePad: on the palette square; a press or a drag over it moves the marker and
// picks the colour under it (the editor's GetColorPad).
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace app::SkinMaker {

class PanelSkinMakerController;

class PalettePad : public engine::Component,
                   public engine::ui::IPointerDownHandler,
                   public engine::ui::IBeginDragHandler,
                   public engine::ui::IDragHandler {
public:
    engine::Ref<PanelSkinMakerController> controller;

    void OnPointerDown(engine::ui::PointerData& e) override;
    void OnBeginDrag(engine::ui::PointerData& e) override { OnDrag(e); }
    void OnDrag(engine::ui::PointerData& e) override;
    std::string TypeName() const override { return "PalettePad"; }
};

}  // namespace app::SkinMaker
