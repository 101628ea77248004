/*
 * Brings one picture of an item onto a carousel page. SetImage with an item picks the path and
 * shows a cached texture at once; otherwise DownloadAndSetImage either starts loading the local
 * file or asks for a download. OnFrame then polls: WaitingForFile turns into Loading when the file
 * appears, and FinishLoad leads to Shown or Failed. _path has to be set before any of these steps,
 * because the later ones all work from it.
 */
#include "app/browse/DetailedImage.h"

#include "app/browse/SceneController.h"
#include "app/catalog/Local.h"
#include "app/catalog/ModContentData.h"
#include "app/look/TrueShapePicture.h"
#include "app/remote/StoragePath.h"
#include "app/textures/LoadTextures.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/ui/RawImage.h"

#include <algorithm>
#include <exception>

namespace app {

std::string DetailedImage::DetermineImagePath(const ModContentData& contentData, int index) {
    const auto& multiple = contentData.UrlPathIconMultiple;
    if (multiple && !multiple->empty() && index >= 0 && index < static_cast<int>(multiple->size()))
        return std::string((*multiple)[static_cast<size_t>(index)]);
    // Also serves an item without an array, for which the carousel builds a single page with index
    // 0.
    return contentData.UrlPathIcon.Copy();
}

void DetailedImage::OnCreated() {
    if (!rawImage)
        if (engine::GameObject* image = imageObject.Get()) rawImage = engine::Ref<engine::ui::RawImage>(image->GetComponent<engine::ui::RawImage>());
}

void DetailedImage::ChangeImageVisibility(bool newState) {
    if (engine::GameObject* image = imageObject.Get()) image->SetActive(newState);
    // The bar is the reverse of the picture, so one of the two shows at a time.
    if (engine::GameObject* bar = loadingBarObject.Get()) bar->SetActive(!newState);
}

void DetailedImage::SetImage(engine::Ref<engine::Texture> texture) {
    if (!rawImage)
        if (engine::GameObject* image = imageObject.Get()) rawImage = engine::Ref<engine::ui::RawImage>(image->GetComponent<engine::ui::RawImage>());
    if (engine::ui::RawImage* raw = rawImage.Get()) {
        raw->SetTexture(texture, _path);
        theme::ShowInTrueShape(*raw, _wallpaper);
    }
    _state = LoadState::Shown;
    // Held while the page lives, so a card that lets go of the same picture cannot blank it.
    if (!_path.empty() && TextureCache::Get(_path) == texture) _use = TextureUse(_path);
    else _use.Reset();
    ChangeImageVisibility(true);
}

void DetailedImage::SetImage(ModContentData& contentData, int index) {
    ChangeImageVisibility(false);
    // Lets go of the previous picture and its load, so a page that is reused can't finish with the
    // old result.
    _use.Reset();
    _path = DetermineImagePath(contentData, index);
    _wallpaper = contentData.IsWallpapers;
    _state = LoadState::Idle;
    _load = {};
    if (engine::Ref<engine::Texture> cached = TextureCache::Get(_path)) {
        SetImage(cached);
        return;
    }
    DownloadAndSetImage(contentData, index);
}

void DetailedImage::DownloadAndSetImage(ModContentData& contentData, int index) {
    const std::string path = DetermineImagePath(contentData, index);
    if (path.empty() || !StoragePath::IsSafeRelative(path)) return Fail("no safe picture path '" + path + "'");
    const std::string local = Local::Path() + path;
    if (engine::Files::Exists(local)) {
        // A wallpaper skips this check and goes straight to loading.
        if (!_wallpaper && LoadTextures::IsTextureBroken(path)) return Fail("the picture is broken");
        return StartLoad();
    }
    // The loading state is kept per path on the item, so a second page wanting the same file
    // doesn't request it again and simply waits for it.
    if (!contentData.GetLoadingState(path)) {
        contentData.SetLoadingState(path, true);
        SceneController* controller = SceneController::Instance;
        if (controller && controller->downloader) controller->LoadFile(path, true);
        else engine::Log::Warning("No downloader for the picture {}", path);
    }
    _state = LoadState::WaitingForFile;
}

void DetailedImage::StartLoad() {
    _state = LoadState::Loading;
    _load = _wallpaper ? SceneController::LoadTexture(_path) : SceneController::LoadLocalTexture(_path);
    _load.Observe();
    // A load that is already complete is shown now instead of on the next frame.
    if (_load.IsCompleted()) FinishLoad();
}

void DetailedImage::FinishLoad() {
    engine::Ref<engine::Texture> loaded;
    try {
        // Result throws again what the load threw, which is how a decoding error ends up in Fail.
        loaded = _load.Result();
    } catch (const std::exception& e) {
        _load = {};
        return Fail(e.what());
    }
    // Cleared on success as well as on failure, so the finished task isn't kept.
    _load = {};
    // Only the cache keeps a loader's texture; it may hold an earlier copy of the path.
    TextureCache::DropResult(_path, loaded);
    if (engine::Ref<engine::Texture> cached = TextureCache::Get(_path)) SetImage(cached);
    else Fail("the picture could not be decoded");
}

void DetailedImage::Fail(const std::string& why) {
    engine::Log::Warning("Carousel picture {} not shown: {}", _path, why);
    _state = LoadState::Failed;  // the loading bar stays
}

void DetailedImage::OnFrame() {
    if (_state == LoadState::WaitingForFile) {
        // The file is looked for before the broken mark, so a picture that has arrived gets its
        // attempt at loading.
        if (engine::Files::Exists(Local::Path() + _path)) StartLoad();
        else if (LoadTextures::IsTextureBroken(_path)) Fail("the picture is broken");
    } else if (_state == LoadState::Loading && _load.IsCompleted()) {
        FinishLoad();
    }
}

std::string DetailedImage::StateName() const {
    switch (_state) {
    case LoadState::Shown: return "shown";
    case LoadState::Failed: return "failed";
    // Idle counts as loading too, along with waiting for the file.
    default: return "loading";
    }
}

}  // namespace app
