// The detail pages' action buttons: download after confirmation, install into the game,
// skins as skin packs, wallpapers and exported skins into the user's pictures, seeds onto
// the clipboard.
#include "app/browse/ActionFiles.h"
#include "app/browse/ActionToasts.h"
#include "app/browse/LoadingScreenSource.h"
#include "app/browse/PanelsAndBtns.h"
#include "app/browse/SceneController.h"
#include "app/browse/SeedLine.h"
#include "app/browse/SubGroupFilter.h"
#include "app/catalog/Local.h"
#include "app/packs/AndroidBridge.h"
#include "app/packs/FileZipCreator.h"
#include "app/packs/HandOverCheck.h"
#include "app/remote/Downloader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/Files.h"
#include "engine/platform/Permissions.h"
#include "engine/platform/Platform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <stdexcept>

namespace app {
namespace {

constexpr const char* WRITE_STORAGE = "android.permission.WRITE_EXTERNAL_STORAGE";
constexpr const char* READ_STORAGE = "android.permission.READ_EXTERNAL_STORAGE";
constexpr float SKIN_SAVED_SECONDS = 2.0f;

// An empty path answers false before the disk is asked.
bool Present(const std::string& localPath) { return !localPath.empty() && engine::Files::Exists(localPath); }

/// What is wrong with an item file for its kind: a skin is a PNG at a skin size, every
/// other item a ZIP archive (a pack with its manifest); empty when nothing is.
std::string ItemFileProblem(const std::string& localPath, bool skin) {
    return skin ? HandOverCheck::SkinProblem(localPath) : HandOverCheck::ArchiveProblem(localPath);
}

/// A cached file that is damaged (empty, cut short, not what its kind should be) does not
/// count as cached: it is set aside, and the caller downloads it again.
bool PresentAndSound(const std::string& urlDownload, const std::string& localPath, bool skin) {
    // The URL is tested on its own because the local path is Local::Path() with the URL appended:
    // with an empty URL it would still name the storage root, which Present could find.
    if (urlDownload.empty() || !Present(localPath)) return false;
    const std::string problem = ItemFileProblem(localPath, skin);
    if (problem.empty()) return true;
    // One that cannot be moved stays and is refused again at the hand-over.
    return !HandOverCheck::SetAside(localPath, problem);
}

void Toast(const std::string& text) { AndroidBridge::InsBridge().ShowToastShort(text); }

/// The item as the user knows it: its name, else (skins have none) its pack name.
std::string ItemName(const ModContentData* item, const std::string& urlDownload) {
    // A null item, a missing name and an empty name all fall through to the pack name taken from
    // the storage path.
    if (item && item->Name && !item->Name->empty()) return item->Name.Copy();
    return ActionFiles::SkinPackName(urlDownload);
}

}  // namespace

// Each button is looked up and skipped when the scene lacks it. The handlers capture a Ref and not
// a bare this, and a download button also captures its index in btnsDownload, which later selects
// both the action and the label to change.
void PanelsAndBtns::WireActions() {
    engine::Ref<PanelsAndBtns> self(this);
    for (size_t i = 0; i < detailPages.btnsDownload.size(); ++i)
        if (engine::ui::Button* b = detailPages.btnsDownload[i].Get())
            b->AddListener([self, i] { self->OnDownloadButtonClicked(static_cast<int>(i)); });
    if (auto* yes = downloadQuestion.messageAreYouSureDownloadYes.Get()) yes->AddListener([self] { self->OnDownloadYes(); });
    if (auto* no = downloadQuestion.messageAreYouSureDownloadNo.Get()) no->AddListener([self] { self->OnDownloadNo(); });
    if (auto* b = randomizerScreen.btnStartRandomizer.Get()) b->AddListener([self] { self->StartRandomizer(); });
    if (auto* b = randomizerScreen.btnReStartRandomizer.Get()) b->AddListener([self] { self->RestartRandomizer(); });
    if (auto* b = randomizerScreen.btnBackRandomizer.Get()) b->AddListener([self] { self->BackFromRandomizer(); });
    if (auto* b = randomizerScreen.btnGoToEditFromRandomizer.Get()) b->AddListener([self] { self->EditFromRandomizer(); });
    if (auto* b = detailPages.btnStartSkinMaker.Get()) b->AddListener([self] { self->EditDetailSkin(); });
    // The connection is kept in _randomizerEnd, so the subscription belongs to this instance. The
    // handler tests its Ref first, since a download can end after the component has gone.
    if (SceneController* controller = controllers.sceneController.Get())
        if (Downloader* downloader = controller->downloader.Get())
            _randomizerEnd = downloader->DownloadEndRandomizer.Subscribe([self](std::string shortPath) {
                if (self) self->OnDownloaderRandomizer(shortPath);
            });
    ShowPopup(false);
}

void PanelsAndBtns::InstallMode(const std::string& localPathToMode) {
    engine::Log::Warning("InstallMode {}", localPathToMode);
    AndroidBridge::InsBridge().InstallMode(localPathToMode);
}

std::string PanelsAndBtns::SkinPackName(const std::string& urlDownload) { return ActionFiles::SkinPackName(urlDownload); }

// Decides what a press on an action button does. Wallpapers and seeds finish here. For the others
// it records the item in URLDownload, LocalPathToMode and XBtnDownloadId, then either hands over a
// cached file at once or opens the question, whose Yes handler (OnDownloadYes) works from those
// members.
void PanelsAndBtns::OnDownloadButtonClicked(int buttonIndex) {
    SceneController* controller = controllers.sceneController.Get();
    ModContentData* item = controller ? controller->CurrentModContentData : nullptr;
    if (!item) throw std::runtime_error("an action button was pressed with no item shown");

    // These two groups return before the download members are touched, so a pending URLDownload or
    // LocalPathToMode stays as it was.
    if (IDCurrentGroup == groups::WALLPAPERS) {
        SaveWallpaper(*item);
        return;
    }
    if (IDCurrentGroup == groups::SEEDS) {
        // For a seed, UrlPathSource holds what goes onto the clipboard and is not used as a
        // storage path.
        SeedLine::Copy(GetScene(), item->UrlPathSource.Copy());
        return;
    }

    using engine::Permissions;
    if (!Permissions::IsGranted(WRITE_STORAGE) || !Permissions::IsGranted(READ_STORAGE)) Permissions::Request(WRITE_STORAGE);

    // An item without a source path gives "" here; PresentAndSound then reports it as not cached,
    // and the press ends in the question.
    URLDownload = item->UrlPathSource.value_or("");
    LocalPathToMode = Local::Path() + URLDownload;
    XBtnDownloadId = buttonIndex;
    // Reset on each press, so that an export flag left from an earlier skin does not turn a plain
    // download into an export.
    IsExportToGallery = false;
    // The randomizer's install button counts as a skin whatever the current group is, because the
    // randomizer is a panel of its own and can be open while IDCurrentGroup is not SKINS.
    const bool skinBranch = IDCurrentGroup == groups::SKINS || buttonIndex == downloadbtns::RANDOMIZER_INSTALL;
    const bool present = PresentAndSound(URLDownload, LocalPathToMode, skinBranch);

    if (skinBranch) {
        // A cached skin installs without a question. Export is excluded: it writes into the user's
        // pictures, so it asks even when the file is already here.
        if (present && buttonIndex != downloadbtns::SKIN_EXPORT) {
            InstallSkinPack();
            ShowOverlay(false);
            return;
        }
        // Set only when the skin must be fetched first, so that the downloader is told of the
        // export. For a cached skin the flag stays false and OnDownloadYes saves the file itself.
        if (!present && buttonIndex == downloadbtns::SKIN_EXPORT) IsExportToGallery = true;
        ReadyQuestion(buttonIndex == downloadbtns::SKIN_EXPORT);
        ShowPopup(true);
        return;
    }
    if (present) {
        InstallMode(LocalPathToMode);
        ShowOverlay(false);
        return;
    }
    ReadyQuestion(false);
    ShowPopup(true);
}

void PanelsAndBtns::OnDownloadNo() { ShowPopup(false); }

// Runs after OnDownloadButtonClicked has filled the download members. The cache is checked again
// here, since the answer may come much later than the press; then the file is fetched, exported or
// installed accordingly.
void PanelsAndBtns::OnDownloadYes() {
    ShowOverlay(true);
    if (LoadingScreenSource* busy = controllers.loadingScreenSource.Get()) busy->LoadingScreenAnim();
    ShowPopup(false);
    // The label turns to its installed state before the transfer starts. DownloadFailed and
    // DownloadedSound put it back when the file does not arrive or is damaged.
    SetTextInstallToDownloadBtn(XBtnDownloadId, true);

    SceneController* controller = controllers.sceneController.Get();
    Downloader* downloader = controller ? controller->downloader.Get() : nullptr;
    const bool skinBranch = IDCurrentGroup == groups::SKINS || XBtnDownloadId == downloadbtns::RANDOMIZER_INSTALL;
    const bool present = PresentAndSound(URLDownload, LocalPathToMode, skinBranch);
    engine::Ref<PanelsAndBtns> self(this);
    // Taken now, because the item shown may be another one by the time the transfer ends, and the
    // toast must name the one that was asked for.
    const std::string name = ItemName(controller ? controller->CurrentModContentData : nullptr, URLDownload);

    if (skinBranch) {
        if (!present) {
            if (XBtnDownloadId == downloadbtns::SKIN_EXPORT) IsExportToGallery = true;
            if (!downloader) throw std::runtime_error("no downloader to fetch " + URLDownload);
            // The callback works on copies: another press during the transfer overwrites these
            // members, and the callback would then check or save the wrong file.
            const bool exportToGallery = IsExportToGallery;
            const int button = XBtnDownloadId;
            const std::string local = LocalPathToMode, url = URLDownload;
            downloader->DownloadFile(URLDownload, LocalPathToMode, URLDownload, IsIcon, IsExportToGallery,
                                     [self, exportToGallery, button, local, url, name](bool success) {
                                         if (!self) return;
                                         // A failed transfer stops at the first operand, so the
                                         // damage check does not run on a file that never came and
                                         // the user gets the failure toast alone.
                                         const bool sound = success && self->DownloadedSound(local, true, button, name);
                                         // The download end handling has shown the saved message.
                                         if (success && (!sound || (exportToGallery && !self->SaveSkinToGallery(local, url)))) {
                                             if (SceneController* c = self->controllers.sceneController.Get())
                                                 if (engine::GameObject* m = c->messageSkinSavedInGallery.Get()) m->SetActive(false);
                                         }
                                         if (!success) self->DownloadFailed(button, name);
                                     });
            return;
        }
        // The cached skin goes straight to the pictures. The message is shown only after a
        // successful save; on failure SaveSkinToGallery has already told the user.
        if (XBtnDownloadId == downloadbtns::SKIN_EXPORT) {
            if (SaveSkinToGallery(LocalPathToMode, URLDownload)) ShowSkinSavedMessage();
            ShowOverlay(false);
            return;
        }
        // The file arrived between the press and the confirmation: install it now.
        ShowOverlay(false);
        InstallSkinPack();
        return;
    }
    if (present) {
        ShowOverlay(false);
        InstallMode(LocalPathToMode);
        return;
    }
    if (!downloader) throw std::runtime_error("no downloader to fetch " + URLDownload);
    const std::string local = LocalPathToMode;
    // Items other than skins are only fetched and checked here; installing takes a further press,
    // which then finds the file cached.
    downloader->DownloadFile(URLDownload, LocalPathToMode, URLDownload, IsIcon, IsExportToGallery,
                             [self, local, name](bool success) {
                                 if (!self) return;
                                 if (!success) self->DownloadFailed(downloadbtns::ITEM, name);
                                 else self->DownloadedSound(local, false, downloadbtns::ITEM, name);
                                 // Needed for the sound file; after a failure or damage the
                                 // overlay is already hidden and this changes nothing.
                                 self->ShowOverlay(false);
                             });
}

// Reads URLDownload and LocalPathToMode, so both must still describe the same skin when it is
// called. The pack is built from the cached PNG, and InstallMode receives the path of the pack,
// not of the PNG.
void PanelsAndBtns::InstallSkinPack() {
    const std::string name = SkinPackName(URLDownload);
    std::string pack;
    try {
        pack = FileZipCreator().CreateSkinFile(LocalPathToMode, name, name);
    } catch (const std::exception& e) {
        // A full disk or a refused name: the cached skin stays, the next press tries again.
        engine::Log::Error("The skin pack of {} could not be made: {}", URLDownload, e.what());
        Toast(ActionToasts::SKIN_NOT_INSTALLED);
        return;
    }
    InstallMode(pack);
}

// Undoes what OnDownloadYes showed in advance: the label and the overlay. The button is passed in
// because XBtnDownloadId may have changed since the transfer began.
void PanelsAndBtns::DownloadFailed(int button, const std::string& itemName) {
    // Nothing of a failed transfer is kept (the downloader writes only a whole body).
    SetTextInstallToDownloadBtn(button, false);
    ShowOverlay(false);
    Toast(ActionToasts::DownloadFailed(itemName));
}

// Tells the user itself when the file is damaged, so callers add no message of their own on false.
// It also resets the label and hides the overlay, as DownloadFailed does.
bool PanelsAndBtns::DownloadedSound(const std::string& localPath, bool skin, int button, const std::string& itemName) {
    const std::string problem = ItemFileProblem(localPath, skin);
    if (problem.empty()) return true;
    engine::Log::Error("The downloaded file of {} is damaged: {}", itemName, problem);
    // Moved out of the way so that the next press does not find it in the cache and fetches the
    // item again.
    HandOverCheck::SetAside(localPath, problem);
    SetTextInstallToDownloadBtn(button, false);
    ShowOverlay(false);
    Toast(ActionToasts::DownloadDamaged(itemName));
    return false;
}

void PanelsAndBtns::SetTextInstallToDownloadBtn(int i, bool isInstall) {
    // The export button keeps its label; the skin page's main button shows the state.
    const size_t index = static_cast<size_t>(i == downloadbtns::SKIN_EXPORT ? downloadbtns::SKIN : i);
    // The sign is tested on i because index is unsigned: a negative i would have become a huge
    // number. The range check covers scenes that wire fewer buttons.
    if (i < 0 || index >= detailPages.btnsDownload.size()) return;
    engine::ui::Button* button = detailPages.btnsDownload[index].Get();
    if (!button) return;
    std::vector<engine::ui::Text*> texts = button->Owner().GetComponentsInChildren<engine::ui::Text>(true);
    if (texts.empty()) return;
    // The group is tested before isInstall: seeds and wallpapers have nothing to install, so their
    // labels stay the same for either value.
    if (IDCurrentGroup == groups::SEEDS) texts.front()->SetText(seedsButtonText);
    else if (IDCurrentGroup == groups::WALLPAPERS) texts.front()->SetText(wallpapersButtonText);
    else texts.front()->SetText(isInstall ? "Install" : "Download");
}

// Saves the item's icon file, read from local storage; nothing is downloaded here. Each failure is
// logged, gets its toast and ends the method, so the closing toast is reached only after a
// completed save.
void PanelsAndBtns::SaveWallpaper(const ModContentData& item) {
    const std::string icon = item.UrlPathIcon.Copy();
    // The name comes from catalog data: it must stay a plain name inside the album.
    const std::string name = ActionFiles::FileNamePart(icon);
    if (const std::string problem = engine::Gallery::NameProblem(name); !problem.empty()) {
        engine::Log::Error("Wallpaper not saved: the file name of '{}' {}", icon, problem);
        AndroidBridge::InsBridge().ShowToastShort("This picture could not be saved");
        return;
    }
    const std::string local = Local::Path() + icon;
    engine::Bytes bytes;
    // Reading and saving have separate try blocks so the user hears the right reason: a picture
    // that is not on the device yet, or one the gallery did not take.
    try {
        bytes = engine::Files::ReadAllBytes(local);
    } catch (const std::exception& e) {
        engine::Log::Warning("Wallpaper not saved: {} cannot be read ({})", icon, e.what());
        Toast(ActionToasts::WALLPAPER_NOT_READY);
        return;
    }
    try {
        engine::Platform::Current().PhotoGallery().SaveImage(WALLPAPERS_ALBUM, name, bytes);
    } catch (const std::exception& e) {
        engine::Log::Error("Wallpaper not saved: {}", e.what());
        Toast(ActionToasts::WALLPAPER_NOT_SAVED);
        return;
    }
    AndroidBridge::InsBridge().ShowToastShort("Saved to gallery");
}

// Checks the name, then the picture, then saves; the first problem ends up in failure and shares
// one log line and toast. With a bad name the file is neither inspected nor set aside. A true
// result leaves the success message to the caller.
bool PanelsAndBtns::SaveSkinToGallery(const std::string& localPath, const std::string& urlPath) {
    const std::string name = ActionFiles::FileNamePart(urlPath);
    std::string failure;
    if (const std::string problem = engine::Gallery::NameProblem(name); !problem.empty()) {
        failure = "the file name of " + urlPath + " " + problem;
    } else if (const std::string damage = HandOverCheck::SkinProblem(localPath); !damage.empty()) {
        // Only a real skin leaves as a .png; the damaged copy goes, so the next try fetches it.
        failure = damage;
        HandOverCheck::SetAside(localPath, damage);
    } else {
        try {
            engine::Platform::Current().PhotoGallery().SaveImage(skinsAlbum, name, engine::Files::ReadAllBytes(localPath));
            return true;
        } catch (const std::exception& e) {
            failure = e.what();
        }
    }
    engine::Log::Error("Skin not saved to the pictures: {}", failure);
    Toast(ActionToasts::SKIN_NOT_SAVED);
    return false;
}

void PanelsAndBtns::ShowSkinSavedMessage() {
    // Stops the hide timer of an earlier save. Without it, a second save 1.5 seconds after the
    // first would lose its message after 0.5 seconds, when the first 2-second timer ran out. It
    // ends the scene's other tweens as well, even if there is no message object.
    GetScene().Tweens().KillAll();
    SceneController* controller = controllers.sceneController.Get();
    engine::GameObject* message = controller ? controller->messageSkinSavedInGallery.Get() : nullptr;
    if (!message) return;
    message->SetActive(true);
    // The timer holds a Ref and looks the object up again, as it may have been destroyed within
    // the two seconds.
    engine::Ref<engine::GameObject> ref(message);
    GetScene().Tweens().DelayedCall(SKIN_SAVED_SECONDS, [ref] {
        if (engine::GameObject* m = ref.Get()) m->SetActive(false);
    });
}

// The overlay is the object that carries the LoadingScreenSource, so it is switched through that
// component's owner.
void PanelsAndBtns::ShowOverlay(bool on) {
    if (LoadingScreenSource* busy = controllers.loadingScreenSource.Get()) busy->Owner().SetActive(on);
}

namespace {
// Follows the child names one level at a time. A null start or a missing child makes o null, the
// remaining steps keep it null, and the result is null instead of a crash.
engine::ui::Text* TextUnder(engine::GameObject* o, std::initializer_list<const char*> path) {
    for (const char* name : path) o = o ? o->FindChild(name) : nullptr;
    return o ? o->GetComponent<engine::ui::Text>() : nullptr;
}
}  // namespace

std::string PanelsAndBtns::SkinsFolderShown() const {
    const std::filesystem::path pictures = engine::Platform::Current().PhotoGallery().Pictures();
    // A path with a trailing slash has an empty filename(): for "/a/Pictures/" the name comes from
    // parent_path(), giving "Pictures". If that is empty too, as for "/", the album name is shown
    // alone.
    const std::string top = pictures.filename().empty() ? pictures.parent_path().filename().string() : pictures.filename().string();
    return top.empty() ? skinsAlbum : top + "/" + skinsAlbum;
}

// Called before ShowPopup(true), so the popup opens with the right text; both kinds of question
// share one text object, hence it is set each time. The saved message is written only for an
// export.
void PanelsAndBtns::ReadyQuestion(bool exportSkin) {
    // An export saves the skin into the user's pictures: the question and the message
    // after it say so, and where.
    if (engine::ui::Text* q = TextUnder(downloadQuestion.messageAreYouSureDownload.Get(), {"Sheet", "Question"}))
        q->SetText(exportSkin ? exportQuestionText : downloadQuestionText);
    SceneController* controller = controllers.sceneController.Get();
    if (exportSkin && controller)
        if (engine::ui::Text* m = TextUnder(controller->messageSkinSavedInGallery.Get(), {"Text"}))
            m->SetText("Skin saved to " + SkinsFolderShown());
}

std::string PanelsAndBtns::PopupQuestion() const {
    // The text object keeps its last question after the popup closes, so visibility is checked
    // before reading it.
    if (!PopupShown()) return "";
    const engine::ui::Text* q = TextUnder(downloadQuestion.messageAreYouSureDownload.Get(), {"Sheet", "Question"});
    return q ? q->GetText() : "";
}

void PanelsAndBtns::ShowPopup(bool on) {
    if (engine::GameObject* popup = downloadQuestion.messageAreYouSureDownload.Get()) popup->SetActive(on);
}

bool PanelsAndBtns::PopupShown() const {
    const engine::GameObject* popup = downloadQuestion.messageAreYouSureDownload.Get();
    return popup && popup->ActiveSelf();
}

bool PanelsAndBtns::OverlayShown() const {
    const LoadingScreenSource* busy = controllers.loadingScreenSource.Get();
    return busy && busy->Owner().ActiveSelf();
}

}  // namespace app
