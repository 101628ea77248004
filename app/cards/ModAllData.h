#pragma once
// ModAllData: one card of a list. It knows whether it lies inside its scroll view (the
// view's CardVisibility has it look again when that may have changed),
// shows its content and loads its icon while on screen, and releases the icon texture a
// while after it left (5 s, 0.1 s for wallpapers). Textures live in the TextureCache;
// the card holds a TextureUse for the path while it shows it on screen.
#include "app/catalog/IconCard.h"
#include "app/textures/TextureCache.h"
#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Texture;
}  // namespace engine
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class RawImage;
class ScrollRect;
class Text;
class Toggle;
}  // namespace engine::ui

namespace app {

class CardVisibility;
class ModContentData;

class ModAllData : public engine::Component, public IconCard {
public:
    static constexpr float FIRST_CHECK_SECONDS = 0.1f;
    static constexpr float RELEASE_SECONDS = 5.0f;
    static constexpr float WALLPAPER_RELEASE_SECONDS = 0.1f;
    static constexpr float FADE_SECONDS = 0.25f;

    // Scene references; any may be absent except the button and the loading animation.
    engine::Ref<engine::ui::Text> nameMod;
    engine::Ref<engine::ui::Text> descriptionMod;
    engine::Ref<engine::ui::RawImage> iconRawMod;
    engine::Ref<engine::ui::Image> iconImageMod;
    engine::Ref<engine::GameObject> isNew;
    engine::Ref<engine::ui::CanvasGroup> loadingAnimation;
    engine::Ref<engine::ui::Button> thisModBtn;
    engine::Ref<engine::ui::Toggle> thisToggleFavorite;
    /// Further images that show the icon texture with iconRawMod (the parts of a skin's
    /// front view), each with its own UV region; they follow iconRawMod's colour.
    std::vector<engine::Ref<engine::ui::RawImage>> iconParts;
    /// Draw the icon texture with nearest-texel filtering whatever its size (skins); other
    /// icons are pixel art when they are small.
    bool pixelSharpIcon = false;
    /// Show the skin file itself (UrlPathSource, a 64 x 64 PNG) instead of the icon: the
    /// skin cards draw its front view. Items without a PNG source use their icon.
    bool iconFromSkinFile = false;

    ModContentData* ThisModContentData = nullptr;
    bool IconLoaded = false;
    engine::Ref<engine::ui::ScrollRect> ParentScroll;
    bool IsShowedOnScreen = false;
    engine::Event<bool> OnScreenStateChanged;
    engine::RoutineHandle destroyTextureRoutine;

    void InitMod();
    void TrySetImage() override;
    ModContentData* IconItem() const override { return ThisModContentData; }
    /// Vertical overlap of the card with its scroll view (the screen when there is none),
    /// edges included. Raises OnScreenStateChanged on a change.
    bool IsRectOnScreen();
    void ChangeLoadingBarState(bool newState);
    /// The path to show: the first of UrlPathIconMultiple that is cached, else UrlPathIcon.
    std::string GetPathToIcon() const;
    /// The path that is loaded and released: UrlPathIconMultiple[0] when present, else UrlPathIcon.
    std::string FirstIconPath() const;
    engine::Task<> LoadIcon();
    /// For a card that takes the place of one already on screen (a list rebuilt from a
    /// fresh catalog): shows now, with a cached icon at full strength, instead of fading
    /// in after the first check. Call once the list is laid out. (CardShownAtOnce.cpp)
    void ShowAtOnce();
    engine::Task<> LoadAndTrySetImage(std::string path);

    /// The name of the texture on iconRawMod while it is alive, else empty.
    std::string ShownTextureName() const;

    std::string TypeName() const override { return "ModAllData"; }

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    /// The skin file when this card shows it, else empty.
    std::string SkinFilePath() const;
    engine::Routine FirstCheck();
    engine::Routine DestroyFirstTexture(float delay);
    void OnOnScreenStateChanged(bool newState);
    void PutTexture(engine::Ref<engine::Texture> texture, const std::string& path);
    void ClearTexture();
    void SetIconColor(engine::Color color);
    /// Holds the shown path's TextureUse exactly while the card is on screen with it.
    void UpdateUse();

    engine::Ref<CardVisibility> _visibility;
    engine::Connection _stateChanged;
    TextureUse _use;
    std::string _shownPath;
    engine::TweenHandle _iconFade;
    engine::TweenHandle _barFade;
};

}  // namespace app
