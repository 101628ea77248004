// The skin randomizer (panel 5) and the two ways into the skin maker with a skin: the
// randomizer's edit and a skin detail page's edit.
#include "app/browse/BtnReselectGroup.h"
#include "app/browse/PanelsAndBtns.h"
#include "app/browse/SceneController.h"
#include "app/browse/SubGroupFilter.h"
#include "app/catalog/Local.h"
#include "app/packs/AndroidBridge.h"
#include "app/remote/Downloader.h"
#include "app/yourskins/SkinSize.h"
#include "engine/async/Routine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Files.h"
#include "engine/ui/Button.h"

#include <stdexcept>

namespace app {
namespace {

void Show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.Get()) g->SetActive(on);
}

/// Shows or hides one panel without touching the others.
void ShowPanel(const PanelsAndBtns& nav, int panel, bool on) {
    const auto& all = nav.screenFrame.panelsById;
    if (panel >= 0 && panel < static_cast<int>(all.size())) Show(all[panel], on);
}

/// The holder of the randomizer's model: the model view's parent.
engine::GameObject* ModelHolder(const engine::Ref<engine::GameObject>& model) {
    engine::GameObject* view = model.Get();
    return view ? view->Parent() : nullptr;
}

/// A skin file as a new texture with sharp pixels; null when it cannot be read.
engine::Ref<engine::Texture> DecodeSkinFile(const std::string& localPath) {
    if (!engine::Files::Exists(localPath)) {
        engine::Log::Warning("No skin file at {}", localPath);
        return {};
    }
    engine::Ref<engine::Texture> texture = engine::Texture::Create(1, 1, engine::TextureFormat::RGBA32);
    std::string error;
    if (!engine::Texture::DecodeImage(*texture, engine::Files::ReadAllBytes(localPath), &error)) {
        engine::Texture::Destroy(texture);
        engine::Log::Error("The skin {} could not be decoded: {}", localPath, error);
        return {};
    }
    texture->SetFilter(engine::FilterMode::Point);
    return texture;
}

/// False (with a message) when the editor would refuse a skin of this size; checked
/// before leaving the page, so a refused skin leaves the user where they were.
bool FitsTheEditor(int width, int height, const std::string& what) {
    if (SkinSize::IsSkinSize(width, height)) return true;
    engine::Log::Error("The skin {} is {}x{}, not a skin size; it is not opened in the editor", what, width, height);
    AndroidBridge::InsBridge().ShowToastShort("This picture is not a skin and cannot be edited");
    return false;
}

/// The same from the file's header, so a huge picture is never decoded.
bool FitsTheEditor(const std::string& localPath) {
    if (!engine::Files::Exists(localPath)) return true;  // the decode says what is wrong
    const auto size = SkinSize::PngSize(engine::Files::ReadAllBytes(localPath));
    return !size || FitsTheEditor(size->Width, size->Height, localPath);
}

engine::Routine EditAfterTwoFrames(engine::Ref<PanelsAndBtns> self, std::string localPath) {
    co_await engine::WaitFrame{};
    co_await engine::WaitFrame{};
    if (!self) co_return;
    engine::Ref<engine::Texture> texture = DecodeSkinFile(localPath);
    if (!texture) co_return;
    if (self->startEditFromRandomizer) self->startEditFromRandomizer(texture);
    else engine::Texture::Destroy(texture);  // no skin maker to take it
}

}  // namespace

void PanelsAndBtns::StartRandomizer() {
    if (engine::GameObject* holder = ModelHolder(randomizerScreen.skinAnimationMain)) holder->SetActive(true);
    SetUiScaleMatch(MATCH_DETAILS);
    SetActivePanelById(panels::RANDOMIZER);
    if (engine::ui::Button* restart = randomizerScreen.btnReStartRandomizer.Get()) restart->Invoke();
}

void PanelsAndBtns::RestartRandomizer() {
    Show(randomizerScreen.skinAnimationMain, false);
    Show(randomizerScreen.imageRandomizer, false);
    SceneController* controller = controllers.sceneController.Get();
    ModContentData* pick = controller ? controller->GetRandomSkins() : nullptr;
    if (!pick || !pick->UrlPathSource || pick->UrlPathSource->empty()) {
        // Nothing to pick from: say so instead of waiting for a download that never comes.
        ModContentDataRandomizer = nullptr;
        Show(randomizerScreen.imageLoading, false);
        Show(randomizerScreen.randomizerEmpty, true);
        engine::Log::Warning("The randomizer has no skins to pick from");
        AndroidBridge::InsBridge().ShowToastShort("No skins to pick from yet");
        return;
    }
    Show(randomizerScreen.randomizerEmpty, false);
    Show(randomizerScreen.imageLoading, true);
    ModContentDataRandomizer = pick;
    const std::string path(*pick->UrlPathSource);
    if (Downloader* downloader = controller->downloader.Get()) downloader->DownloadFileRandomizer(path, Local::Path() + path, path);
    controller->CurrentModContentData = pick;
}

void PanelsAndBtns::OnDownloaderRandomizer(const std::string& shortPath) {
    if (!ModContentDataRandomizer || shortPath != ModContentDataRandomizer->UrlPathSource.value_or("")) return;  // an older pick
    engine::Ref<engine::Texture> texture = DecodeSkinFile(Local::Path() + shortPath);
    if (!texture) return;
    Show(randomizerScreen.imageLoading, false);
    Show(randomizerScreen.skinAnimationMain, true);
    SetRandomizerTexture(texture, shortPath);
}

void PanelsAndBtns::SetRandomizerTexture(engine::Ref<engine::Texture> texture, const std::string& path) {
    _randomizerShownPath = path;
    if (_randomizerTexture && _randomizerTexture.Get() != texture.Get()) engine::Texture::Destroy(_randomizerTexture);
    _randomizerTexture = texture;
    if (randomizerScreen.setRandomizerSkin) randomizerScreen.setRandomizerSkin(texture);
}

engine::Texture* PanelsAndBtns::RandomizerTexture() const { return _randomizerTexture.Get(); }

bool PanelsAndBtns::RandomizerModelShown() const {
    const engine::GameObject* model = randomizerScreen.skinAnimationMain.Get();
    return model && model->ActiveInHierarchy();
}

void PanelsAndBtns::BackFromRandomizer() {
    SetUiScaleMatch(MATCH_LISTS);
    if (engine::GameObject* holder = ModelHolder(randomizerScreen.skinAnimationMain)) holder->SetActive(false);
    const size_t group = groups::SKIN_MAKER;
    if (group < screenFrame.btnsReselectsGroup.size())
        if (BtnReselectGroup* b = screenFrame.btnsReselectsGroup[group].Get())
            if (engine::ui::Button* button = b->thisButton.Get()) button->Invoke();
}

void PanelsAndBtns::EditFromRandomizer() {
    if (engine::Texture* t = _randomizerTexture.Get(); t && !FitsTheEditor(t->Width(), t->Height(), _randomizerShownPath)) return;
    ShowPanel(*this, panels::SKIN_MAKER, true);
    ShowPanel(*this, panels::RANDOMIZER, false);
    Show(randomizerScreen.skinAnimationMain, false);
    engine::Ref<engine::Texture> texture = _randomizerTexture;
    if (!texture) return;
    if (!startEditFromRandomizer) return;
    // The skin maker owns the texture from here on; the next pick gets a new one.
    _randomizerTexture = {};
    startEditFromRandomizer(texture);
}

void PanelsAndBtns::EditDetailSkin() {
    SceneController* controller = controllers.sceneController.Get();
    ModContentData* item = controller ? controller->CurrentModContentData : nullptr;
    if (!item || !item->UrlPathSource) throw std::runtime_error("edit pressed with no skin shown");
    const std::string path(*item->UrlPathSource);
    const std::string local = Local::Path() + path;
    Downloader* downloader = controller->downloader.Get();
    if (!downloader) throw std::runtime_error("no downloader to fetch " + path);
    engine::Ref<PanelsAndBtns> self(this);
    downloader->DownloadFile(path, local, path, false, false, [self, local](bool) {
        if (!self || !FitsTheEditor(local)) return;  // a refused skin leaves its page shown
        ShowPanel(*self, panels::SKIN_MAKER, true);
        ShowPanel(*self, panels::SKIN_DETAIL, false);
        self->StartRoutine(EditAfterTwoFrames(self, local));
    });
}

}  // namespace app
