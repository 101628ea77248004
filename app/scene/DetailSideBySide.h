#pragma once
// On a detail page in a landscape window: the carousel takes the left part of the page
// from the action bar up, and the title row and the description stand beside it on the
// right. A portrait window gets the page's own layout back. In both, what would reach under
// the seed's row (shown on a seed's page, on the action bar) ends on its top.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class RectTransform;
}

namespace app::scene {

class DetailSideBySide : public engine::Component {
public:
    /// The share of the page's width the carousel takes.
    static constexpr float SPLIT = 0.55f;

    engine::Ref<engine::ui::RectTransform> page, imageArea, carousel, titleRow, description;
    float actionBarHeight = 0, titleRowHeight = 0, margin = 0;

    bool SideBySide() const { return _sideBySide; }
    void Apply();

    std::string TypeName() const override { return "DetailSideBySide"; }

protected:
    void OnLateFrame() override { Apply(); }

private:
    struct Saved {
        engine::Vec2 AnchorMin, AnchorMax, OffsetMin, OffsetMax;
    };
    static Saved Save(const engine::ui::RectTransform& r);
    static void Set(engine::ui::RectTransform& r, const Saved& s);
    /// The top of the seed's row over the page's bottom while it is shown, else 0.
    float SeedRowTop() const;

    bool _saved = false, _sideBySide = false;
    Saved _image{}, _title{}, _description{};
};

/// Adds the side-by-side layout to the detail page's content (after its carousel is built).
void PlaceDetailSideBySide(engine::GameObject& detailContent);

}  // namespace app::scene
