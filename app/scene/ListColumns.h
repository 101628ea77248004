#pragma once
// On a list's scroll view: lays its cards out in as many columns as fit at the cards'
// designed width (one column stretched to the width when only one fits), so a wide
// window shows rows of cards and a phone shows skins as a grid; and sets the wheel to
// one card row a notch. It follows the width on every resize.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class ScrollRect;
}

namespace app::scene {

class ListColumns : public engine::Component {
public:
    /// A card may narrow to this share of its designed width to make one more column fit.
    static constexpr float MIN_SHARE = 0.9f;

    engine::Ref<engine::ui::ScrollRect> list;

    /// The columns for cards of designed width `cell` in `inner` units with `spacing` between.
    static int ColumnsFor(float inner, float cell, float spacing);
    /// Reads the width and the first card now and lays the list out for them.
    void Apply();

    std::string TypeName() const override { return "ListColumns"; }

protected:
    void OnLateFrame() override { Apply(); }
    void OnEnabled() override { Apply(); }
};

}  // namespace app::scene
