#pragma once
// SubTextClickableLink: turns the first occurrence of a phrase of its label into a
// tappable, blue part; the other pieces of the label become plain text parts.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace app {

class SubTextClickableLink : public engine::Component {
public:
    using PartTemplate = std::function<engine::ui::Text&(engine::GameObject& parent)>;

    std::string url;
    PartTemplate textPartTemplate;
    engine::Ref<engine::ui::Button> button;

    /// The pieces of `text` around the phrase, with the phrase put back once as the second.
    static std::vector<std::string> Pieces(const std::string& text, const std::string& phrase);

    std::string TypeName() const override { return "SubTextClickableLink"; }

protected:
    void OnStart() override;
};

}  // namespace app
