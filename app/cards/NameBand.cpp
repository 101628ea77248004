/*
 * Matches a card's picture to its name: an empty name hides the label and switches the picture's
 * lower offset. Apply runs on each late frame, so it writes just the values that differ.
 */
#include "app/cards/NameBand.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app::cards {

void NameBand::Apply() {
    engine::ui::Text* label = name.Get();
    engine::GameObject* frame = picture.Get();
    if (!label || !frame) return;
    const bool named = !label->GetText().empty();
    if (label->Owner().ActiveSelf() != named) label->Owner().SetActive(named);
    auto* rect = frame->GetComponent<engine::ui::RectTransform>();
    const float bottom = named ? withName : withoutName;
    if (rect && rect->OffsetMin().y != bottom) rect->SetOffsetMin({rect->OffsetMin().x, bottom});
}

}  // namespace app::cards
