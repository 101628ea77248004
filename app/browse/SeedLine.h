#pragma once
// SeedLine: on a seed's detail page, the seed itself, large, just above its Copy button;
// a tap on it copies it too. It follows the page: shown while a seed's page is, with the
// seed of the item shown. The page's layout (DetailSideBySide) keeps the description and
// the carousel above it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>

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
    // its text and button.
    engine::Ref<PanelsAndBtns> navigation;
    engine::Ref<engine::GameObject> row;
    engine::Ref<engine::ui::Text> text;
    engine::Ref<engine::ui::Button> button;

    /// The seed shown, or none while the row is hidden.
    std::optional<std::string> Shown() const;
    /// Puts the seed on the clipboard and says so.
    static void Copy(engine::Scene& scene, const std::string& seed);

    std::string TypeName() const override { return "SeedLine"; }

protected:
    void OnCreated() override;
    void OnFrame() override;

};

}  // namespace app
