#pragma once
// ToggleButtonSpriteSwap: radio-style images. A click on one button of a group key
// gives it the selected image and every other button of that key the deselected one.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Sprite.h"

#include <string>

namespace app {

class ToggleButtonSpriteSwap : public engine::Component {
public:
    std::string groupKey;
    engine::ui::SpriteRef spriteOnSelect;
    engine::ui::SpriteRef spriteOnDeelect;

    /// Raised by every instance's click with (the clicked instance, its key).
    static engine::Event<ToggleButtonSpriteSwap*, const std::string&>& GroupEvent();

    std::string TypeName() const override { return "ToggleButtonSpriteSwap"; }

protected:
    void OnStart() override;

private:
    void OnGroupEvent(ToggleButtonSpriteSwap* clicked, const std::string& key);
    engine::Connection _group;
};

}  // namespace app
