/*
 * Drives a card from its position on screen to its icon. A visibility change toggles the content
 * child and either starts a load or schedules the texture's release. Loading tries the cache, then
 * the local file, then a download, and ends in TrySetImage, which puts the cached texture on the
 * images and fades it in. IsShowedOnScreen and _shownPath together decide whether the card holds a
 * TextureUse, so code that changes either one calls UpdateUse afterwards. Loads and downloads can
 * finish after the card is gone, so they reach it again through a Ref.
 */
#include "app/cards/ModAllData.h"

#include "app/cards/CardIconSource.h"
#include "app/cards/CardVisibility.h"
#include "app/catalog/Local.h"
#include "app/catalog/ModContentData.h"
#include "app/look/TrueShapePicture.h"
#include "app/remote/Downloader.h"
#include "app/remote/StoragePath.h"
#include "app/textures/LoadTextures.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/encoding/DisplayText.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Files.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>
#include <exception>

namespace app {

namespace ui = engine::ui;

// The content starts hidden and waits for a visibility check to show it. A card without a scroll
// view above it gets no tracker, so its later checks depend on direct calls to IsRectOnScreen.
void ModAllData::OnCreated() {
    if (Owner().ChildCount() > 0) Owner().GetChild(0).SetActive(false);
    ParentScroll = engine::Ref<ui::ScrollRect>(Owner().GetComponentInParent<ui::ScrollRect>());
    // The scroll view's tracker looks at the cards that may have changed on each move.
    if (ui::ScrollRect* scroll = ParentScroll.Get()) {
        CardVisibility& tracker = CardVisibility::For(*scroll);
        tracker.Add(*this);
        _visibility = engine::Ref<CardVisibility>(&tracker);
    }
}

void ModAllData::OnStart() { StartRoutine(FirstCheck()); }

engine::Routine ModAllData::FirstCheck() {
    engine::WaitSeconds wait{FIRST_CHECK_SECONDS};
    co_await wait;
    // The handler is called directly and subscribed afterwards. Subscribed first, it would run
    // twice when this check changes the state; without the direct call, a card whose state had not
    // changed would neither load nor schedule a release.
    OnOnScreenStateChanged(IsRectOnScreen());
    _stateChanged = OnScreenStateChanged.Subscribe([this](bool state) { OnOnScreenStateChanged(state); });
}

void ModAllData::OnDestroyed() {
    if (CardVisibility* tracker = _visibility.Get()) tracker->Removed();
    _stateChanged.Disconnect();
    _use.Reset();
}

// Compares the card's bottom and top with the view's range, both in world coordinates. In a view
// from 0 to 1000, a card from -50 to 150 is visible through its top edge, and one from -200 to -10
// is not. Without a scroll view the range runs from 0 to the screen height.
bool ModAllData::IsRectOnScreen() {
    ParentScroll = engine::Ref<ui::ScrollRect>(Owner().GetComponentInParent<ui::ScrollRect>());
    float sb = 0, st = 0;
    if (ui::ScrollRect* scroll = ParentScroll.Get()) {
        const auto corners = scroll->Owner().GetComponent<ui::RectTransform>()->WorldCorners();
        sb = corners[0].y;
        st = corners[1].y;
    } else {
        st = ui::UiSystem::Of(GetScene()).ScreenSize().y;  // no scroll view: the screen
    }
    const auto own = Owner().GetComponent<ui::RectTransform>()->WorldCorners();
    const float cb = own[0].y, ct = own[1].y;
    const bool visible = (sb <= cb && cb <= st) || (sb <= ct && ct <= st);
    if (visible != IsShowedOnScreen) {
        // Stored before anyone is told: the event can lead through LoadIcon to TrySetImage, which
        // calls this method again. That inner call then sees no change and does not raise the
        // event a second time.
        IsShowedOnScreen = visible;
        UpdateUse();
        if (CardVisibility* tracker = _visibility.Get()) tracker->ShownChanged(*this, visible);
        OnScreenStateChanged.Raise(visible);
    }
    return visible;
}

void ModAllData::OnOnScreenStateChanged(bool newState) {
    if (Owner().ChildCount() > 0) Owner().GetChild(0).SetActive(newState);
    // A pending release is cancelled in both directions. A card that leaves and comes back after 3
    // seconds stops its 5 second timer and keeps its texture; one told twice that it is hidden
    // starts a fresh timer instead of running two.
    if (destroyTextureRoutine) {
        StopRoutine(destroyTextureRoutine);
        destroyTextureRoutine = {};
    }
    if (newState) {
        engine::Task<> load = LoadIcon();
        load.Observe();
    } else {
        const bool wallpaper = ThisModContentData && ThisModContentData->IsWallpapers;
        destroyTextureRoutine = StartRoutine(DestroyFirstTexture(wallpaper ? WALLPAPER_RELEASE_SECONDS : RELEASE_SECONDS));
    }
}

engine::Routine ModAllData::DestroyFirstTexture(float delay) {
    engine::WaitSeconds wait{delay};
    co_await wait;
    // The routine is past its wait, so the handle is cleared; a later state change then has no
    // finished routine to stop.
    destroyTextureRoutine = {};
    const std::string path = FirstIconPath();
    if (path.empty() || !TextureCache::Contains(path)) co_return;
    // Let go before the release, so that this card's own use cannot count as a viewer that keeps
    // the texture.
    _use.Reset();
    // Kept when another card or page shows it on screen; this card lets go either way,
    // and takes it up again from the cache when it comes back.
    TextureCache::Release(path);
    // Lets the next TrySetImage run in full again; while this flag is set and the image still has
    // a texture, it returns early.
    IconLoaded = false;
    ClearTexture();
}

std::string ModAllData::SkinFilePath() const {
    const ModContentData* item = ThisModContentData;
    if (!iconFromSkinFile || !item || !item->UrlPathSource) return {};
    const std::string source(*item->UrlPathSource);
    // The suffix must match in lower case and have something before it: "a.png" is accepted, while
    // ".png" and "a.PNG" give an empty path, and the callers fall back to the icon paths.
    return source.size() > 4 && source.compare(source.size() - 4, 4, ".png") == 0 ? source : std::string();
}

std::string ModAllData::FirstIconPath() const {
    const ModContentData* item = ThisModContentData;
    if (!item) return {};
    if (std::string skin = SkinFilePath(); !skin.empty()) return skin;
    if (item->UrlPathIconMultiple && !item->UrlPathIconMultiple->empty()) return std::string(item->UrlPathIconMultiple->front());
    return item->UrlPathIcon.Copy();
}

// Unlike FirstIconPath, this accepts whichever variant is cached. With variants a and b and just b
// cached, FirstIconPath returns a while this returns b. When none is cached it falls back to
// UrlPathIcon, not to a.
std::string ModAllData::GetPathToIcon() const {
    const ModContentData* item = ThisModContentData;
    if (!item) return {};
    if (std::string skin = SkinFilePath(); !skin.empty()) return skin;
    if (item->UrlPathIconMultiple)
        for (std::string_view path : *item->UrlPathIconMultiple)
            if (TextureCache::Contains(std::string(path))) return std::string(path);
    return item->UrlPathIcon.Copy();
}

void ModAllData::InitMod() {
    const ModContentData* item = ThisModContentData;
    if (!item) return;
    if (engine::GameObject* badge = isNew.Get()) badge->SetActive(item->IsNew);
    // Alpha 0 hides the image while it has no texture, and gives the fade in TrySetImage its
    // starting point.
    SetIconColor({1, 1, 1, 0});
    if (ui::Image* image = iconImageMod.Get()) image->SetColor({1, 1, 1, 0});
    if (ui::Text* name = nameMod.Get()) name->SetText(engine::DisplayText::Line(item->Name.value_or("")));
    if (ui::Text* description = descriptionMod.Get()) description->SetText(engine::DisplayText::Paragraphs(item->Description.value_or("")));
    std::string shown = SkinFilePath();
    if (shown.empty()) shown = item->UrlPathIcon.value_or("");
    if (!shown.empty()) {
        // A cached texture is placed early, but IconLoaded stays false, so TrySetImage still does
        // its work later.
        if (engine::Ref<engine::Texture> texture = TextureCache::Get(shown)) {
            PutTexture(texture, shown);
            ChangeLoadingBarState(false);  // stays transparent until TrySetImage fades it in
        }
    }
}

void ModAllData::TrySetImage() {
    // A texture destroyed by another viewer's release leaves nothing on the image.
    if (IconLoaded && iconRawMod && !iconRawMod->GetTexture()) IconLoaded = false;
    if (IconLoaded) return;
    IsRectOnScreen();
    const std::string path = GetPathToIcon();
    engine::Ref<engine::Texture> texture = path.empty() ? engine::Ref<engine::Texture>() : TextureCache::Get(path);
    if (!iconRawMod || !texture) return;
    ChangeLoadingBarState(false);
    // The old fade is ended first so that two tweens do not write the same colour. The new one
    // starts from the current colour, and its setter goes through SetIconColor so the skin parts
    // fade along with the main image.
    _iconFade.Kill();
    ui::RawImage* raw = iconRawMod.Get();
    _iconFade = GetScene()
                    .Tweens()
                    .To<engine::Color>([raw] { return raw->GetColor(); }, [this](engine::Color c) { SetIconColor(c); },
                                       engine::Color::White(), FADE_SECONDS)
                    .SetEase(engine::Ease::InQuad)
                    .SetTarget(*raw);
    PutTexture(texture, path);
    IconLoaded = true;
}

void ModAllData::ChangeLoadingBarState(bool newState) {
    ui::CanvasGroup* bar = loadingAnimation.Get();
    if (!bar) return;
    _barFade.Kill();
    if (newState) {
        bar->Owner().SetActive(true);
        _barFade = ui::TweenAlpha(*bar, 1, FADE_SECONDS);
    } else {
        // The bar may be destroyed before the tween completes, so the callback holds a Ref and
        // checks it.
        engine::Ref<ui::CanvasGroup> ref(bar);
        _barFade = ui::TweenAlpha(*bar, 1, FADE_SECONDS).OnComplete([ref] {
            if (ui::CanvasGroup* b = ref.Get()) b->Owner().SetActive(false);
        });
    }
}

engine::Task<> ModAllData::LoadIcon() {
    const std::string path = FirstIconPath();
    if (path.empty() || !ThisModContentData) co_return;
    if (TextureCache::Contains(path)) {
        TrySetImage();  // back on screen after another viewer kept the texture alive
        co_return;
    }
    // The same path is joined to the storage root and names the download, so it is checked before
    // either use.
    if (!StoragePath::IsSafeRelative(path)) {
        engine::Log::Warning("Card icon path refused: '{}'", path);
        co_return;
    }
    const std::string local = Local::Path() + path;
    if (engine::Files::Exists(local)) {
        engine::Task<> load = LoadAndTrySetImage(path);
        co_await load;
        co_return;
    }
    if (ThisModContentData->GetLoadingState(path)) co_return;  // a download is under way
    Downloader* downloader = CardIconSource::CurrentDownloader();
    if (!downloader) {
        engine::Log::Warning("No downloader for the icon {}", path);
        co_return;
    }
    // Marked before the request, so that another LoadIcon for this item and path stops at the
    // check above instead of starting a second download.
    ThisModContentData->SetLoadingState(path, true);
    engine::Ref<ModAllData> self(this);
    // The callback ignores its result flag: the load is attempted either way, and an exception
    // from it is logged there.
    downloader->DownloadFile(path, local, path, true, false, [self, path](bool) {
        if (ModAllData* card = self.Get()) {
            engine::Task<> load = card->LoadAndTrySetImage(path);
            load.Observe();
        }
    });
}

// The path is taken by value because the coroutine outlives the caller's string once it suspends.
// The card may be destroyed during the wait, so after it no member is touched except through self.
engine::Task<> ModAllData::LoadAndTrySetImage(std::string path) {
    engine::Ref<ModAllData> self(this);
    const bool wallpaper = ThisModContentData && ThisModContentData->IsWallpapers;
    engine::Ref<engine::Texture> loaded;
    try {
        engine::Task<engine::Ref<engine::Texture>> load =
            wallpaper                     ? LoadTextures::LoadWallpaper(path)
            : path == SkinFilePath()      ? LoadTextures::LoadSkinPicture(path)
                                          : LoadTextures::LoadLocalTexture(path);
        loaded = co_await load;
    } catch (const std::exception& e) {
        engine::Log::Warning("Icon {} not loaded: {}", path, e.what());
        co_return;
    }
    TextureCache::DropResult(path, loaded);  // only the cache keeps a loader's texture
    if (ModAllData* card = self.Get()) card->TrySetImage();
}

void ModAllData::PutTexture(engine::Ref<engine::Texture> texture, const std::string& path) {
    // Set before UpdateUse at the end, which compares this path with the one in use and takes a
    // new TextureUse when they differ.
    _shownPath = path;
    if (pixelSharpIcon && texture) texture->SetFilter(engine::FilterMode::Point);
    if (ui::RawImage* raw = iconRawMod.Get()) {
        raw->SetTexture(texture, path);
        // As on the detail page: letterboxed in its frame, never cropped; a pixel-art icon
        // is sharp at whole multiples of its pixels.
        theme::ShowInTrueShape(*raw, ThisModContentData && ThisModContentData->IsWallpapers);
        if (pixelSharpIcon) raw->SetPixelArt(true);
    }
    for (auto& part : iconParts)
        if (ui::RawImage* p = part.Get()) p->SetTexture(texture, path);
    UpdateUse();
}

void ModAllData::ClearTexture() {
    // With the path empty, UpdateUse below drops the TextureUse even if the card is on screen.
    _shownPath.clear();
    if (ui::RawImage* raw = iconRawMod.Get()) raw->SetTexture({});
    for (auto& part : iconParts)
        if (ui::RawImage* p = part.Get()) p->SetTexture({});
    UpdateUse();
}

void ModAllData::SetIconColor(engine::Color color) {
    if (ui::RawImage* raw = iconRawMod.Get()) raw->SetColor(color);
    for (auto& part : iconParts)
        if (ui::RawImage* p = part.Get()) p->SetColor(color);
}

void ModAllData::UpdateUse() {
    const bool showing = IsShowedOnScreen && !_shownPath.empty() && iconRawMod && iconRawMod->GetTexture();
    if (!showing) {
        _use.Reset();
    } else if (!_use.Active() || _use.Path() != _shownPath) {
        _use = TextureUse(_shownPath);
    }
}

std::string ModAllData::ShownTextureName() const {
    const ui::RawImage* raw = iconRawMod.Get();
    return raw && raw->GetTexture() ? raw->TextureName() : std::string();
}

}  // namespace app
