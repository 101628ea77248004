#pragma once
// DescriptionImageBuilder: the detail page's picture carousel. Build() makes one page
// per picture (at most 15) under the scroll view's viewport and one dot per page; every
// fixed step it sizes, offsets and dims each page by its distance from the middle, lets
// the content glide to the nearest page once the pointer is up and the swipe has slowed
// to minAnchorSpeed, and fades the dots towards the current page.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <functional>
#include <map>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class RectTransform;
class ScrollRect;
}  // namespace engine::ui

namespace app {

class DetailedImage;
class ModContentData;
class PointerEvents;

class DescriptionImageBuilder : public engine::Component {
public:
    static constexpr int MaxCardsCount = 15;
    /// Lower edge of the carousel above its anchor's bottom: wallpapers get a taller area.
    static constexpr float BOTTOM_WALLPAPERS = 500, BOTTOM_OTHERS = 980;

    using Template = std::function<engine::GameObject&(engine::GameObject& parent)>;

    // Scene references.
    Template pageTemplate;       // an object with a DetailedImage among its children
    Template indicatorTemplate;  // an object whose second child carries the dot image
    engine::Ref<engine::ui::ScrollRect> iconsScroll;
    engine::Ref<PointerEvents> scrollEvents;
    engine::Ref<engine::GameObject> pageIndicatorHolder;
    /// The rect whose lower edge Build places; this object's own when unset.
    engine::Ref<engine::ui::RectTransform> carouselRect;
    float minAnchorSpeed = 200;  // UI units per second

    // State.
    bool isPointerOnScreen = false;
    int currentPageIndex = 0;
    float screenSize = 0;
    std::vector<engine::Ref<engine::GameObject>> iconInstances;
    std::vector<engine::Ref<engine::ui::Image>> pageIndicatorInstances;
    std::map<const engine::GameObject*, engine::Ref<DetailedImage>> iconImages;

    void Build(ModContentData& contentData);

    /// One page further (+1) or back (-1): the content glides there (the mouse wheel).
    void StepPage(int direction);

    /// The steps of one fixed step, public for the probe and tests.
    void ComputeIconTransforms();
    void ComputeContentAnchoring();
    void ComputePageIndicatorStates();
    /// x / W rounded to the nearest whole number, exact halves to the even one.
    static int NearestPage(float x, float pageWidth);
    static float AnimationEase(float a);

    std::string TypeName() const override { return "DescriptionImageBuilder"; }

protected:
    void OnStart() override;
    void OnFixedStep() override;

private:
    float CanvasWidth() const;
    float ContentX() const;
    void SetContentX(float x);
    float StepTime() const;

    engine::Connection _down, _up;
    int _wheelTarget = -1;  // page the wheel asked for, until the glide gets there
};

}  // namespace app
