#pragma once
// The detail page's picture carousel, built into "ImageArea" of the detail panel's
// content (made here when the page has none yet).
namespace engine {
class GameObject;
}
namespace app {
class DescriptionImageBuilder;
class SceneController;
}  // namespace app

namespace app::scene {

/// ImageArea/Carousel: the scroll view "Pages" (pages under its "Viewport"), the dot row
/// "Dots", the DescriptionImageBuilder on Carousel.
DescriptionImageBuilder& BuildDetailCarousel(engine::GameObject& detailContent);

/// Sets the controller's hook that builds the pictures when a detail page opens.
void WireDetailCarousel(SceneController& controller, DescriptionImageBuilder& builder);

}  // namespace app::scene
