#pragma once
// SavedSkinsEmptyState: while no skin is saved, a message in place of the empty grid that
// says what the two buttons under it do. It watches the store, so every way the list
// empties or fills (a save, a delete, a start) is covered.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>

namespace engine {
class GameObject;
}

namespace app {

class SavedSkinsController;

class SavedSkinsEmptyState : public engine::Component {
public:
    static constexpr const char* TEXT =
        "No saved skins yet\n"
        "New skin: paint your own on a blank model.\n"
        "Random skin: try one from the catalog, then edit or install it.";

    // Scene references: the controller whose store is watched and the message shown in
    // place of the grid. The component sits on an object that stays active.
    engine::Ref<SavedSkinsController> controller;
    engine::Ref<engine::GameObject> message;

    /// The shown text, or none while the message is hidden.
    std::optional<std::string> Shown() const;

    std::string TypeName() const override { return "SavedSkinsEmptyState"; }

protected:
    void OnFrame() override;
};

}  // namespace app
