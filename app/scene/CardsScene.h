#pragma once
// "cards": every card template in one scroll list, with icons made at start in the data
// folder, to look at the cards alone (window or headless screenshot).
namespace engine {
struct SceneContext;
}

namespace app {

void BuildCardsScene(engine::SceneContext& context);

}  // namespace app
