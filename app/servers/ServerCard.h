#pragma once
// ServerCard: one server on the servers page (name, icon, "new" mark), built from the
// card templates. Stands in for the common card until it serves the servers page too.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Texture.h"

#include <functional>

namespace engine::ui {
class Button;
class RawImage;
class Text;
}  // namespace engine::ui

namespace app {

class ModContentData;

class ServerCard : public engine::Component {
public:
    ModContentData* ThisModContentData = nullptr;  // owned by ServersController
    engine::Ref<engine::ui::Text> nameText;
    engine::Ref<engine::ui::RawImage> icon;
    engine::Ref<engine::GameObject> newMark;
    engine::Ref<engine::ui::Button> thisModBtn;
    /// Which template made the card (0 first server, 1 the others).
    int TemplateIndex = 0;

    /// Shows the item's name and new mark.
    void InitMod();
    /// Shows the texture as the icon (none: the icon stays empty).
    void TrySetImage(engine::Ref<engine::Texture> texture);
    bool HasImage() const;

    std::string TypeName() const override { return "ServerCard"; }
};

}  // namespace app
