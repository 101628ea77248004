#pragma once
// Builds the help and the commands page into their panels' content objects and
// registers the "faq" probe.
namespace engine {
class GameObject;
struct SceneContext;
}  // namespace engine

namespace app {

/// Fills both pages: a scroll list with a FaqPanelController on each content object.
/// Whoever opens a page calls its controller's InitNewListFaq().
void BuildHelpPagesContent(engine::GameObject& helpContent, engine::GameObject& commandsContent,
                           engine::SceneContext& context);

}  // namespace app
