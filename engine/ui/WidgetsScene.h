#pragma once
// A scene that shows every control of the toolkit, for the tests, screenshots and the
// toolkit's guide.
namespace engine {
class GameObject;
}

namespace engine::ui {

/// Builds "Canvas" under `root`: a scroll list of every control and a card carousel.
void BuildWidgetsScene(GameObject& root);

}  // namespace engine::ui
