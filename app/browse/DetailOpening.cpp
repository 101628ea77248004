// SceneController: filling and opening the detail page of a card's item.
#include "app/browse/PanelsAndBtns.h"
#include "app/browse/SceneController.h"
#include "app/cards/ModAllData.h"
#include "app/catalog/Local.h"
#include "app/catalog/ModContentData.h"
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
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>
#include <exception>
#include <filesystem>

namespace app {

namespace ui = engine::ui;

namespace {

void SetText(const engine::Ref<ui::Text>& text, const std::string& value) {
    if (ui::Text* t = text.Get()) t->SetText(value);
}

/// A skin with no name in the catalog is called after its file: "Crimson_Castle_heroes-0.png"
/// reads "Crimson Castle heroes 0".
std::string NameFromFile(const std::string& path) {
    std::string stem = std::filesystem::path(path).stem().string();
    for (char& c : stem)
        if (c == '_' || c == '-') c = ' ';
    return stem;
}

}  // namespace

void SceneController::OnContentInstanceButtonClicked(ModAllData& card, bool isSkin) {
    // A card that holds no item ignores the click.
    if (ModContentData* item = card.ThisModContentData) OnContentInstanceButtonClicked(*item, isSkin);
}

// Fills the detail page for one item, then shows its panel. Skins and other items have separate
// texts, hearts and panels, chosen by isSkin, while wallpapers use the item page with its texts
// and heart hidden. OneClickContent turns away a second call made while this one is still running.
// CurrentModContentData is set early because LoadSkinPreview compares against it when a load ends.
void SceneController::OnContentInstanceButtonClicked(ModContentData& opened, bool isSkin) {
    if (OneClickContent) return;
    OneClickContent = true;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{OneClickContent};  // also when a step throws

    ModContentData* item = &opened;
    CurrentModContentData = item;
    const std::string name = engine::DisplayText::Line(item->Name.value_or(""));
    SetText(textTitleDescriptionMod, name);
    // A skin's page always says which skin it is.
    SetText(textTitleDescriptionSkins, !name.empty() || !item->UrlPathSource ? name : engine::DisplayText::Line(NameFromFile(item->UrlPathSource.Copy())));
    if (setUiScaleMatch) setUiScaleMatch(PanelsAndBtns::MATCH_DETAILS);
    PanelsAndBtns* nav = PanelsAndBtns::Default;

    if (!isSkin) {
        if (item->IsWallpapers) {
            if (ui::Toggle* t = descriptionToggleFavoriteMods.Get()) t->Owner().SetActive(false);
            // Clears the title written above, so a wallpaper's page shows neither a name nor the
            // previous item's description.
            SetText(textTitleDescriptionMod, "");
            SetText(textContentDescriptionMod, "");
        } else {
            if (ui::Toggle* t = descriptionToggleFavoriteMods.Get()) t->Owner().SetActive(true);
            if (ui::ScrollRect* strip = nav ? nav->detailPages.skinsScrollRectRecomendation.Get() : nullptr)
                strip->SetNormalizedPosition({0, 0});
            if (ui::RectTransform* r = transDescriptionScrollRect.Get()) r->SetLocalPosition({0, -10, 0});
            SetText(textContentDescriptionMod, engine::DisplayText::Paragraphs(item->Description.value_or("")));
        }
        if (BuildDetailImages) BuildDetailImages(*item);
        // The description box takes the size of its new text once the layout has run.
        engine::Ref<ui::Text> description = textContentDescriptionMod;
        engine::Scene* scene = &GetScene();
        // The callback may run after the text is gone, so it holds a Ref and checks it instead of
        // using a raw pointer.
        GetScene().Tweens().DelayedCall(0.01f, [description, scene] {
            // The layout has to be brought up to date first, so that the fitter measures the new
            // text.
            ui::UiSystem::Of(*scene).UpdateCanvases();
            ui::Text* text = description.Get();
            if (!text || !text->Owner().Parent()) return;
            if (auto* fitter = text->Owner().Parent()->GetComponent<ui::ContentSizeFitter>()) {
                // Switching the fitter off and on makes it fit the box again.
                fitter->SetEnabled(false);
                fitter->SetEnabled(true);
            }
        });
    }

    if (isSkin && item->UrlPathIcon) {
        const std::string icon(*item->UrlPathIcon);
        if (engine::Ref<engine::Texture> texture = TextureCache::Get(icon)) {
            ShowSkinPreview(texture, icon);
        } else {
            // The skin cards draw the skin file, so the icon is seldom cached: fetch it.
            engine::Task<> load = LoadSkinPreview(item, icon, true);
            load.Observe();
        }
    }

    // True only when the item names a source file and that file is already in local storage; it
    // selects the wording of the download button.
    const bool exists = item->UrlPathSource && engine::Files::Exists(Local::Path() + item->UrlPathSource.Copy());
    if (nav) nav->SetTextInstallToDownloadBtn(isSkin ? downloadbtns::SKIN : downloadbtns::ITEM, exists);

    engine::Ref<ui::Toggle> heart = isSkin ? descriptionToggleFavoriteSkins : descriptionToggleFavoriteMods;
    if (ui::Toggle* t = heart.Get()) {
        // The same toggle serves each item opened in turn. Without this, a tap would also change
        // the favourite state of items opened earlier.
        t->RemoveAllListeners();
        // Set without notifying, since showing the stored state is not a change by the user.
        t->SetIsOnWithoutNotify(item->IsFavorites);
        // The heart belongs to the item: the card that opened the page may be gone by the
        // time it changes (a strip or Favorites rebuild destroys it). Items live for the run.
        engine::Ref<SceneController> self(this);
        t->AddListener([self, item](bool on) {
            if (self) self->OnContentInstanceToggleFavorite(*item, on);
        });
    }
    if (ui::Toggle* t = descriptionToggleFavoriteMods.Get())
        if (engine::GameObject* holder = t->Owner().Parent()) holder->SetActive(!item->IsWallpapers);

    if (nav) nav->SetActivePanelById(isSkin ? panels::SKIN_DETAIL : panels::DETAIL);
    // The list of other skins from the same subgroup is filled by a routine, after the panel has
    // been switched.
    if (isSkin) StartRoutine(InitSkinRecommendationList(GetOtherSkinsOfSameSubgroup(*item)));
}

// Puts the texture in the preview and lets it grow from nothing at the centre to the largest size
// that fits the parent with its proportions kept.
void SceneController::ShowSkinPreview(engine::Ref<engine::Texture> texture, const std::string& path) {
    ui::RawImage* preview = imageDescriptionSkins.Get();
    if (!preview || !texture) return;
    preview->SetTexture(texture, path);
    _previewUse = TextureUse(path);  // a card's release must not blank the preview
    const engine::Vec2 native{static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    ui::RectTransform& rect = preview->Rect();
    const engine::Vec2 parent = rect.ParentSize();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta({0, 0});
    // The smaller ratio wins, so neither side sticks out: a 400 by 800 texture in a 1000 by 1000
    // parent gives k = 1.25 and a size of 500 by 1000.
    const float k = std::min(parent.y / native.y, parent.x / native.x);
    ui::TweenSizeDelta(rect, {k * native.x, k * native.y}, PREVIEW_GROW_SECONDS).SetEase(engine::Ease::OutQuad);
}

// Shows the icon from local storage, downloading it first if allowed. After a download the method
// is started afresh with mayDownload false, so a file that is still not there ends the attempt
// instead of asking again. The path is taken by value because the coroutine outlives the caller's
// string.
engine::Task<> SceneController::LoadSkinPreview(ModContentData* item, std::string path, bool mayDownload) {
    // The path comes from the item's data and is joined to the local folder, so one that fails
    // this check is neither read nor written.
    if (!StoragePath::IsSafeRelative(path)) co_return;
    engine::Ref<SceneController> self(this);
    const std::string local = Local::Path() + path;
    if (!engine::Files::Exists(local)) {
        if (!mayDownload || !downloader) co_return;
        downloader->DownloadFile(path, local, path, true, false, [self, item, path](bool ok) {
            // The controller may be destroyed during the download, so self is tested before the
            // second pass.
            if (!ok || !self) return;
            engine::Task<> load = self->LoadSkinPreview(item, path, false);
            load.Observe();
        });
        co_return;
    }
    engine::Ref<engine::Texture> loaded;
    try {
        loaded = co_await LoadTextures::LoadLocalTexture(path);
    } catch (const std::exception& e) {
        engine::Log::Warning("Skin preview {} not loaded: {}", path, e.what());
        // A failed load is only logged, and the preview stays as it was.
        co_return;
    }
    TextureCache::DropResult(path, loaded);
    if (!self || self->CurrentModContentData != item) co_return;  // another item opened meanwhile
    // The texture is taken from the cache rather than from the loader, so that the TextureUse made
    // in ShowSkinPreview refers to the same entry.
    if (engine::Ref<engine::Texture> texture = TextureCache::Get(path)) self->ShowSkinPreview(texture, path);
}

}  // namespace app
