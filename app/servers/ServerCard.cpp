/*
 * Fills a server card's widgets from its ThisModContentData, skipping a widget or item that is not
 * set.
 */
#include "app/servers/ServerCard.h"

#include "app/catalog/ModContentData.h"
#include "engine/core/GameObject.h"
#include "engine/encoding/DisplayText.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace app {

void ServerCard::InitMod() {
    if (!ThisModContentData) return;
    if (nameText) nameText->SetText(engine::DisplayText::Line(ThisModContentData->Name.value_or("")));
    if (newMark) newMark->SetActive(ThisModContentData->IsNew);
}

void ServerCard::TrySetImage(engine::Ref<engine::Texture> texture) {
    if (!icon || !texture) return;
    icon->SetTexture(texture, ThisModContentData ? ThisModContentData->UrlPathIcon.Copy() : std::string());
    // White leaves the texture untinted; until then the icon has the placeholder colour given by
    // the card template.
    icon->SetColor({1, 1, 1, 1});
}

bool ServerCard::HasImage() const { return icon && icon->GetTexture(); }

}  // namespace app
