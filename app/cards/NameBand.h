#pragma once
// On a grid card: the picture takes the name's band while the name is empty, so a
// nameless skin shows no empty strip under it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace app::cards {

class NameBand : public engine::Component {
public:
    engine::Ref<engine::GameObject> picture;
    engine::Ref<engine::ui::Text> name;
    /// The picture's lower offset with a name, and without one.
    float withName = 0, withoutName = 0;

    void Apply();
    std::string TypeName() const override { return "NameBand"; }

protected:
    void OnLateFrame() override { Apply(); }
};

}  // namespace app::cards
