#pragma once
// CarouselWheel: on the carousel's viewport, turns each notch of the mouse wheel into one
// page of the carousel (down or right: the next page) before the scroll view sees it.
#include "app/browse/DescriptionImageBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace app {

class CarouselWheel : public engine::Component, public engine::ui::IScrollHandler {
public:
    engine::Ref<DescriptionImageBuilder> builder;

    void OnScroll(engine::ui::PointerData& e) override {
        const float along = e.ScrollDelta.x != 0 ? e.ScrollDelta.x : -e.ScrollDelta.y;
        if (DescriptionImageBuilder* b = builder.Get(); b && along != 0) b->StepPage(along > 0 ? 1 : -1);
    }
    std::string TypeName() const override { return "CarouselWheel"; }
};

}  // namespace app
