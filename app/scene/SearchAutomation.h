#pragma once
// The automation's view of the detail page's carousel and of the search bar.
namespace engine {
class AutomationDriver;
}
namespace app {
class DescriptionImageBuilder;
class PanelsAndBtns;
class SceneController;
class SearchPromtPanel;
}  // namespace app

namespace app {

/// Probes "detail" ({"carousel": ...}) and "search" ({"search": ...}), and the command
/// "detailimages" that builds the carousel of the item with a given source path and shows
/// the detail panel, as opening its detail page does.
void RegisterCarouselAndSearchProbes(engine::AutomationDriver& driver, SceneController& controller, PanelsAndBtns& nav,
                                     DescriptionImageBuilder& carousel, SearchPromtPanel* suggestions);

}  // namespace app
