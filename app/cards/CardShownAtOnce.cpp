// ModAllData: a card that replaces one the user is looking at shows as that one did,
// so a rebuilt list does not blink its cards out and fade them back in.
#include "app/cards/ModAllData.h"
#include "app/textures/TextureCache.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"

namespace app {

void ModAllData::ShowAtOnce() {
    if (!IsRectOnScreen()) return;  // off screen: the first check shows it as usual
    if (Owner().ChildCount() > 0) Owner().GetChild(0).SetActive(true);
    const std::string path = GetPathToIcon();
    engine::Ref<engine::Texture> texture = path.empty() ? engine::Ref<engine::Texture>() : TextureCache::Get(path);
    if (!iconRawMod || !texture) return;  // not cached: it loads as on any opening
    _iconFade.Kill();
    _barFade.Kill();
    if (engine::ui::CanvasGroup* bar = loadingAnimation.Get()) bar->Owner().SetActive(false);
    PutTexture(texture, path);
    SetIconColor(engine::Color::White());
    IconLoaded = true;
}

}  // namespace app
