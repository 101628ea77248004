#pragma once
// On the list screen: where a list has no search (skins, wallpapers), the subgroup bar
// and the lists move up into the search row's band instead of leaving it empty. The
// lists' tops stay the navigation's to set; this adds the shift on top of them.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class RectTransform;
}

namespace app::scene {

class SearchBandCollapse : public engine::Component {
public:
    /// Shown while the list has search: the open button or the field.
    engine::Ref<engine::GameObject> searchOpen, searchField;
    engine::Ref<engine::ui::RectTransform> subGroupBar;
    std::vector<engine::Ref<engine::ui::RectTransform>> lists;
    /// How far up things move with no search row.
    float band = 0;

    /// Moves things for the current state now.
    void Apply();

    std::string TypeName() const override { return "SearchBandCollapse"; }

protected:
    void OnLateFrame() override { Apply(); }

private:
    struct Moved {
        float Written = 0, Shift = 0;
        bool Known = false;
    };
    /// The list's top as its owner set it, plus `shift`.
    static void Shift(engine::ui::RectTransform& rect, Moved& moved, float shift);
    float _barBase = 0;
    bool _barKnown = false;
    std::vector<Moved> _moved;
};

}  // namespace app::scene
