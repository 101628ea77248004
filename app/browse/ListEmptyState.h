#pragma once
// ListEmptyState: a line of text (and "Search all" where it helps) in place of an empty
// list screen, saying why it is empty. It watches the list the builder was last given,
// so every way a list is built (subgroups, search, favourites, back) is covered.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace app {

class PanelsAndBtns;

class ListEmptyState : public engine::Component {
public:
    // Scene references: the message box (hidden while the list has items), its text and
    // its "Search all" button. The component sits on an object that stays active.
    engine::Ref<PanelsAndBtns> navigation;
    engine::Ref<engine::GameObject> message;
    engine::Ref<engine::ui::Text> text;
    engine::Ref<engine::ui::Button> btnSearchAll;

    /// The shown text, or none while the message is hidden.
    std::optional<std::string> Shown() const;

    std::string TypeName() const override { return "ListEmptyState"; }

protected:
    void OnCreated() override;
    void OnFrame() override;
};

}  // namespace app
