/*
 * Instances coordinate through one shared event rather than knowing each other: a click raises it,
 * and every subscriber, the clicked one included, compares keys and picks its sprite.
 */
#include "app/browse/ToggleButtonSpriteSwap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace app {

// Created on the first call and shared by all instances.
engine::Event<ToggleButtonSpriteSwap*, const std::string&>& ToggleButtonSpriteSwap::GroupEvent() {
    static engine::Event<ToggleButtonSpriteSwap*, const std::string&> event;
    return event;
}

void ToggleButtonSpriteSwap::OnStart() {
    if (engine::ui::Button* button = Owner().GetComponent<engine::ui::Button>()) {
        engine::Ref<ToggleButtonSpriteSwap> self(this);
        button->AddListener([self] {
            if (ToggleButtonSpriteSwap* s = self.Get()) GroupEvent().Raise(s, s->groupKey);
        });
    }
    // The connection ends with this component.
    _group = GroupEvent().Subscribe([this](ToggleButtonSpriteSwap* clicked, const std::string& key) { OnGroupEvent(clicked, key); });
}

// Clicking the selected button again leaves it selected; before any click, images keep their
// initial sprite.
void ToggleButtonSpriteSwap::OnGroupEvent(ToggleButtonSpriteSwap* clicked, const std::string& key) {
    if (key != groupKey) return;
    if (engine::ui::Image* image = Owner().GetComponent<engine::ui::Image>())
        image->SetSprite(clicked == this ? spriteOnSelect : spriteOnDeelect);
}

}  // namespace app
