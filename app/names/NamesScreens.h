#pragma once
// Builds the nicknames page (generator and lookup screens) into its content object and
// registers the "nicknames" probe.
#include <string>

namespace engine {
class GameObject;
struct SceneContext;
}  // namespace engine

namespace app {

/// `namesFile`: storage-relative path of the names file (catalog.names).
void BuildNicknamesContent(engine::GameObject& content, engine::SceneContext& context, const std::string& namesFile);

}  // namespace app
