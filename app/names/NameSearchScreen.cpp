/*
 * Runs a player lookup as one routine of HTTP steps: name to identifier, identifier to former
 * names, then to the full profile, then the skin and cape pictures. FindInfo starts by clearing
 * the page and fills it as answers arrive, so a later failure keeps what was already shown. Fetch
 * sends the requests, ReadPicture turns an answer into a texture, and DressModel stores that
 * texture in _skin or _cape and shows the model. _lookup holds the one routine in progress, and a
 * new tap stops it before starting another.
 */
#include "app/names/NameSearchScreen.h"

#include "app/names/LookupMessages.h"
#include "app/names/LookupModels.h"
#include "app/names/LookupRecords.h"
#include "app/names/LookupSafety.h"
#include "app/names/NameRootScreen.h"
#include "app/names/PressAnimation.h"
#include "app/names/TextCopyLine.h"
#include "app/packs/AndroidBridge.h"
#include "app/remote/DropboxHelper.h"
#include "app/skinmodel/DefaultSkins.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/encoding/DisplayText.h"
#include "engine/net/HttpClient.h"
#include "engine/render3d/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <set>

namespace app {

using engine::HttpResponse;
using engine::Log;

/// Counts a lookup while its routine frame lives (the frame goes when it ends or is stopped).
struct NameSearchScreen::Running {
    // A Ref and not a plain pointer: the frame may be destroyed after the screen, and then there
    // is no count left to lower.
    engine::Ref<NameSearchScreen> screen;
    explicit Running(NameSearchScreen& s) : screen(&s) { ++s._running; }
    ~Running() {
        if (NameSearchScreen* s = screen.Get()) --s->_running;
    }
    // A copy would lower the count a second time for one raise.
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
};

void NameSearchScreen::OnStart() {
    searchButton->AddListener([this] { OnSubmitButtonClicked(); });
    if (generateButton) generateButton->AddListener([this] { OnGenerateButtonClicked(); });
    if (copyIdButton) copyIdButton->AddListener([this] { OnCopyIdClicked(); });
    // Each model gets materials of its own, so a picture put on it changes no other model.
    for (engine::GameObject* model : {skinModel.Get(), capeModel.Get()}) {
        if (!model) continue;
        for (auto* r : model->GetComponentsInChildren<engine::render3d::MeshRenderer>(true)) r->GetMaterial();
        model->SetActive(false);
    }
    ClearPlayer();
    // One bad address clears both, which makes Configured() false. An empty one is passed over
    // without an error, so after the first host is refused and both are cleared, the second turn
    // logs nothing.
    for (std::string* url : {&accountApiUrl, &sessionUrl})
        if (!url->empty() && !lookup::IsWebAddress(*url)) {
            Log::Error("Skin lookup: the host address '{}' is not http or https; the lookup is off", *url);
            accountApiUrl.clear();
            sessionUrl.clear();
        }
}

// The two slots own their textures, including a default skin put into _skin, so they are released
// here with the screen.
void NameSearchScreen::OnDestroyed() {
    engine::Texture::Destroy(_skin);
    engine::Texture::Destroy(_cape);
}

void NameSearchScreen::OnSubmitButtonClicked() {
    // The press animation comes before the configuration check, so the button answers the tap even
    // when no lookup can start.
    if (auto* rect = searchButton->Owner().GetComponent<engine::ui::RectTransform>()) PlayPressAnimation(*rect, _press);
    if (!Configured()) {
        try {
            AndroidBridge::InsBridge().ShowToastShort(stringNotConfigured);
        } catch (const std::exception&) {
            Log::Info("{}", stringNotConfigured);
        }
        return;
    }
    // A new lookup replaces one still in flight (its transfer is cancelled), so the screen
    // never shows one player's identifier with another player's names or skin.
    StopRoutine(_lookup);
    // The handle is kept so that the next tap can stop this routine.
    _lookup = StartRoutine(FindInfo());
}

void NameSearchScreen::OnGenerateButtonClicked() {
    if (rootScreen) rootScreen->OpenGeneratorScreen();
}

void NameSearchScreen::OnCopyIdClicked() {
    // The identifier is empty from ClearPlayer until a lookup has accepted a new one, so there is
    // nothing to copy.
    if (_id.empty()) return;
    engine::ui::UiSystem::Of(GetScene()).GetClipboard().SetText(_id);
    // The text is on the clipboard by now; a toast that fails only moves the notice to the log.
    try {
        AndroidBridge::InsBridge().ShowToastShort(stringIdCopied);
    } catch (const std::exception&) {
        Log::Info("{}", stringIdCopied);
    }
}

std::string NameSearchScreen::Message() const {
    const engine::ui::Text* text = messageText.Get();
    // Goes by the label's own active flag, which ShowMessage sets, so hidden text does not count
    // as a message.
    return text && text->Owner().ActiveSelf() ? text->GetText() : std::string();
}

void NameSearchScreen::ShowMessage(const std::string& message) {
    if (!messageText) return;
    messageText->SetText(message);
    // An empty message hides the label, which is how ClearPlayer removes the last one.
    messageText->Owner().SetActive(!message.empty());
}

// Hides the models but keeps their textures in _skin and _cape; DressModel destroys those when the
// next picture arrives. The input field is left alone, so the typed name stays.
void NameSearchScreen::ClearPlayer() {
    _id.clear();
    if (playerNameText) playerNameText->SetText("");
    if (copyIdButton) copyIdButton->Owner().SetActive(false);
    if (historyHeadline) historyHeadline->Owner().SetActive(false);
    // No empty panel where a player's former names would be.
    if (engine::GameObject* container = nameHistoryContainer.Get()) container->SetActive(false);
    if (historyUnavailable) historyUnavailable->SetActive(false);
    if (skinModel) skinModel->SetActive(false);
    if (capeModel) capeModel->SetActive(false);
    _skinIsPlayers = false;
    ClearHistoryLines();
    ShowMessage("");
}

// Reads the model's own flag, set by DressModel and cleared by ClearPlayer. ModelWears is
// stricter: it needs the whole hierarchy active and the right texture on every renderer.
bool NameSearchScreen::SkinShown() const { return skinModel && skinModel->ActiveSelf(); }
bool NameSearchScreen::CapeShown() const { return capeModel && capeModel->ActiveSelf(); }

bool NameSearchScreen::ModelWears(const engine::GameObject* model, const engine::Ref<engine::Texture>& texture) {
    if (!model || !model->ActiveInHierarchy() || !texture) return false;
    const auto renderers = model->GetComponentsInChildren<engine::render3d::MeshRenderer>(true);
    // Without this test a model that has no renderers would pass the loop below and count as
    // dressed.
    if (renderers.empty()) return false;
    for (const auto* r : renderers)
        if (!r->IsLive() || !r->SharedMaterial() || r->SharedMaterial()->MainTexture().Get() != texture.Get()) return false;
    return true;
}

engine::Task<HttpResponse> NameSearchScreen::Fetch(const std::string& url, uint64_t maxBytes, engine::HttpTransfer& transfer) {
    engine::HttpRequest request = engine::HttpRequest::Get(url);
    request.MaxBodyBytes = maxBytes;
    // The handle goes to the caller's variable, so it lives as long as the caller's frame and not
    // just for this call. FindInfo reuses one variable, which works because it awaits each answer
    // before sending the next request.
    transfer = DropboxHelper::Client().Send(std::move(request));
    return transfer.Completion();
}

// Stops at one child because the headline sits first and is reused by each lookup. Lines go from
// the back, so the ones still waiting do not shift.
void NameSearchScreen::ClearHistoryLines() {
    engine::GameObject* container = nameHistoryContainer.Get();
    if (!container) return;
    while (container->ChildCount() > 1) container->GetChild(container->ChildCount() - 1).DestroyImmediate();
}

// Three gates in order: the transfer succeeded, CheckPicture accepts the bytes, the decoder can
// read them. Failing at one logs the reason and returns a null Ref, which DressModel ignores.
engine::Ref<engine::Texture> NameSearchScreen::ReadPicture(const HttpResponse& response, const char* what) {
    if (!response.Ok()) {
        Log::Warning("Skin lookup: {} picture: {}", what, response.Error);
        return {};
    }
    const lookup::ImageCheck check = lookup::CheckPicture(response.Body);
    if (!check.Ok) {
        Log::Error("Skin lookup: {} refused: {}", what, check.Error);
        return {};
    }
    // The 1 by 1 size is only a starting point; DecodeImage fills the texture from the body.
    engine::Ref<engine::Texture> texture = engine::Texture::Create(1, 1, engine::TextureFormat::RGBA32);
    std::string error;
    if (!engine::Texture::DecodeImage(*texture, response.Body, &error)) {
        // Nothing else holds the new texture yet, so it has to be destroyed here.
        engine::Texture::Destroy(texture);
        Log::Error("Skin lookup: {} picture: {}", what, error);
        return {};
    }
    texture->SetFilter(engine::FilterMode::Point);  // pixels stay sharp when magnified
    texture->SetWrap(engine::WrapMode::Clamp);
    return texture;
}

void NameSearchScreen::DressModel(engine::GameObject* model, engine::Ref<engine::Texture>& slot, engine::Ref<engine::Texture> texture) {
    // A null texture changes nothing: the slot keeps its old picture and a hidden model stays
    // hidden.
    if (!texture) return;
    // The comparison keeps a texture that is already in the slot from being destroyed just before
    // it is used again.
    if (slot.Get() != texture.Get()) engine::Texture::Destroy(slot);
    // Stored before the model is checked, so the slot owns the picture and releases it later even
    // when there is no model.
    slot = texture;
    if (!model) return;
    for (auto* r : model->GetComponentsInChildren<engine::render3d::MeshRenderer>(true)) r->GetMaterial().SetMainTexture(texture);
    model->SetActive(true);
}

engine::Routine NameSearchScreen::FindInfo() {
    // Counts from before the first wait; its destructor lowers the count on each co_return and
    // also when the routine is stopped.
    Running running(*this);
    engine::HttpTransfer transfer;  // in this routine's frame: stopping the routine cancels it

    // The name is taken as typed; it goes into the path percent-encoded. Whatever the
    // lookup finds or fails at, the player looked up before is no longer shown.
    const std::string name = nameInputField->GetText();
    // The name was copied first, so typing during the waits does not affect this lookup.
    ClearPlayer();
    // The answers come from outside: each is cut off at its cap while it arrives.
    const uint64_t jsonCap = DropboxHelper::Settings().MaxJsonBytes;
    const uint64_t imageCap = DropboxHelper::Settings().MaxImageBytes;
    engine::Task<HttpResponse> lookupStep =
        Fetch(lookup::JoinUrl(accountApiUrl, "/users/profiles/minecraft/" + lookup::EncodePathSegment(name)), jsonCap, transfer);
    HttpResponse response = co_await lookupStep;

    // Asked before Ok(), so an answer that says the player does not exist gets its own message and
    // not the one for a failed request.
    if (lookup::SaysNoSuchPlayer(response)) {
        ShowMessage(lookup::NO_PLAYER);
        co_return;
    }
    if (!response.Ok()) {
        Log::Warning("Skin lookup: profile lookup: {}", response.Error);
        ShowMessage(lookup::DescribeFailure(response, "lookup"));
        co_return;
    }
    // Stays empty when ReadProfile throws, so unreadable answers and bad identifiers end in the
    // same message below.
    std::optional<lookup::ProfileHit> hit;
    try {
        hit = lookup::ReadProfile(response.Text());
    } catch (const std::exception& e) {
        Log::Error("Skin lookup: {}", e.what());
    }
    // The identifier goes unencoded into the next two request paths and can be copied to the
    // clipboard, so it is checked before it is stored.
    if (!hit || !lookup::IsPlainIdentifier(hit->Id)) {
        if (hit) Log::Error("Skin lookup: the service's identifier is not plain hexadecimal or UUID text; ignored");
        ShowMessage(lookup::UNREADABLE);
        co_return;
    }
    _id = hit->Id;
    // Prefers the spelling the service returned and falls back to the typed one. The raw text is
    // kept for comparing with the history; the label gets the cleaned form.
    const std::string current = hit->Name.empty() ? name : hit->Name;
    if (playerNameText) playerNameText->SetText(engine::DisplayText::Line(current));
    if (copyIdButton) copyIdButton->Owner().SetActive(true);
    if (engine::GameObject* container = nameHistoryContainer.Get()) container->SetActive(true);

    engine::Task<HttpResponse> historyStep = Fetch(lookup::JoinUrl(accountApiUrl, "/user/profiles/" + _id + "/names"), jsonCap, transfer);
    response = co_await historyStep;
    if (response.Ok()) {
        // The history lists the current name too; under the headline only the former ones.
        std::set<std::string> listed{current};
        int lines = 0;
        for (const std::string& former : lookup::ReadNameHistory(response.Text())) {
            // With current name Kit and a history of Old, Mid, Old, Kit, only Old and Mid get
            // lines: insert refuses the repeated Old, and Kit was in the set from the start.
            if (!listed.insert(former).second) continue;
            if (engine::GameObject* container = nameHistoryContainer.Get()) {
                copyLineTemplate(*container).SetText(former);
                ++lines;
            }
        }
        if (historyHeadline) {
            historyHeadline->SetText(lines > 0 ? stringFormerNames : stringNoFormerNames);
            historyHeadline->Owner().SetActive(true);
        }
    } else {
        // A missing history does not end the lookup; the skin and cape are still fetched.
        Log::Error("Skin lookup: name history: {}", response.Error);
        if (historyUnavailable) historyUnavailable->SetActive(true);
    }

    const std::string profileId = _id;
    engine::Task<HttpResponse> profileStep = Fetch(lookup::JoinUrl(sessionUrl, "/session/minecraft/profile/" + profileId), jsonCap, transfer);
    response = co_await profileStep;
    if (!response.Ok()) {
        Log::Warning("Skin lookup: full profile: {}", response.Error);
        // The name, identifier and history found so far stay on the page beside this message.
        ShowMessage(lookup::DescribeFailure(response, "skin"));
        co_return;
    }
    const std::optional<lookup::PictureAddresses> pictures = lookup::ReadPictureAddresses(response.Text());
    if (!pictures) {
        Log::Warning("Skin lookup: the profile has no textures");
        co_return;
    }
    // Skin first, then cape, one download at a time. A picture without an address is skipped, and
    // its model stays hidden as ClearPlayer left it.
    for (const bool skin : {true, false}) {
        const std::optional<std::string>& url = skin ? pictures->Skin : pictures->Cape;
        if (!url) continue;
        // This address comes out of the service's answer and not from the settings, so its scheme
        // is checked before it is requested.
        if (!lookup::IsWebAddress(*url)) {
            Log::Error("Skin lookup: the {} address is not http or https; not fetched", skin ? "skin" : "cape");
            continue;
        }
        engine::Task<HttpResponse> pictureStep = Fetch(*url, imageCap, transfer);
        response = co_await pictureStep;
        engine::Ref<engine::Texture> texture = ReadPicture(response, skin ? "skin" : "cape");
        // The shape is set before DressModel makes the model visible, and only when there is a
        // picture to wear.
        if (skin && texture && skinModel) SetPlayerModelShape(*skinModel, pictures->SlimSkin);
        if (skin) {
            _skinIsPlayers = texture.Valid();
            DressModel(skinModel.Get(), _skin, texture);
        } else DressModel(capeModel.Get(), _cape, texture);
    }
    // A cape never hangs in the air: without a skin of the player's own it is worn by the
    // default skin.
    if (CapeShown() && !SkinShown() && skinModel) {
        // Reached with a cape but no skin, because the skin had no address, was refused or failed
        // to decode. With neither picture, both models stay hidden.
        SetPlayerModelShape(*skinModel, false);
        _skinIsPlayers = false;
        // The default picture takes the _skin slot, so SkinShown() becomes true while
        // PlayersSkinShown() stays false, and it is destroyed like a fetched one.
        DressModel(skinModel.Get(), _skin, SkinMaker::GenerateDefaultSkin(SkinMaker::DefaultSkin::Explorer));
    }
}

}  // namespace app
