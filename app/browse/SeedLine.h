#pragma once
// SeedLine: on a seed's detail page, the seed itself, large, just above its Copy button;
// a tap on it copies it too. It follows the page: shown while a seed's page is, with the
// seed of the item shown, and the parts it is given (the description) make room for it
// where they would reach under it.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace app {

class PanelsAndBtns;

class SeedLine : public engine::Component {
public:
    // Scene references: the navigation (current group and item), the row with the seed,
    // its text and button, and the parts of the page that give up room for it.
    engine::Ref<PanelsAndBtns> navigation;
    engine::Ref<engine::GameObject> row;
    engine::Ref<engine::ui::Text> text;
    engine::Ref<engine::ui::Button> button;
    std::vector<engine::Ref<engine::ui::RectTransform>> makeRoom;

    /// The seed shown, or none while the row is hidden.
    std::optional<std::string> Shown() const;
    /// Puts the seed on the clipboard and says so.
    static void Copy(engine::Scene& scene, const std::string& seed);

    std::string TypeName() const override { return "SeedLine"; }

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    struct Room {
        float base = 0;     // the part's own lower offset, as its layout set it
        float applied = 0;  // the offset this line last gave it
        bool known = false;
    };
    void MakeRoom(engine::ui::RectTransform& part, Room& room, bool shown);
    std::vector<Room> _rooms;
};

}  // namespace app
