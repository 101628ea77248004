/*
 * Swaps the flat picture of the current item for a dressed 3D model once the item's file can be
 * read from disk. OnFrame drives it: it compares the controller's item path with the remembered
 * one, goes back to the flat picture when they differ, then polls for the file.
 * BuildSkinDetailModel makes the parts and fills in the references OnFrame works with; the probe
 * only reads their state.
 */
#include "app/scene/SkinDetailModel.h"

#include "app/browse/SceneController.h"
#include "app/catalog/Local.h"
#include "app/catalog/ModContentData.h"
#include "app/skinmodel/SkinModelPreview.h"
#include "app/yourskins/SkinSize.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/host/AutomationDriver.h"
#include "engine/io/Files.h"
#include "engine/ui/RawImage.h"

namespace app::scene {

namespace {
// A skin fetched while the page shows (its install) turns up within this many frames.
constexpr int FRAMES_BETWEEN_CHECKS = 15;
}  // namespace

// Clearing _shownPath lets OnFrame look for a file again, since it stops early while that equals
// the item's path. _skin is kept here and goes when the next skin replaces it or the component
// ends.
void SkinDetailModel::ShowFlat() {
    if (modelRoot) modelRoot->SetActive(false);
    if (auto* f = flatPicture.Get()) f->Owner().SetActive(true);
    _shownPath.clear();
}

void SkinDetailModel::OnFrame() {
    const ModContentData* item = controller ? controller->CurrentModContentData : nullptr;
    const std::string path = item ? item->UrlPathSource.Copy() : std::string();
    if (path != _itemPath) {
        _itemPath = path;
        _framesToCheck = 0;
        ShowFlat();
    }
    // The counter runs only while there is a path that is not settled yet. From 0 it drops to -1,
    // so a new item is checked in the same frame; after a miss it starts at 15 and the next check
    // comes 15 frames later.
    if (path.empty() || path == _shownPath || --_framesToCheck > 0) return;
    _framesToCheck = FRAMES_BETWEEN_CHECKS;
    const std::string local = Local::Path() + path;
    if (!engine::Files::Exists(local)) return;
    auto texture = engine::Texture::Create(1, 1, engine::TextureFormat::RGBA32);
    std::string error;
    if (!engine::Texture::DecodeImage(*texture, engine::Files::ReadAllBytes(local), &error) ||
        !SkinSize::IsSkinSize(texture->Width(), texture->Height()) || texture->Format() != engine::TextureFormat::RGBA32) {
        engine::Texture::Destroy(texture);
        // A file that decodes but has the wrong size or format leaves the error empty, hence the
        // second text.
        engine::Log::Warning("Skin {} is shown flat: {}", path, error.empty() ? "it is not a skin picture" : error);
        _shownPath = path;  // not again for this page: the flat picture stays
        return;
    }
    texture->SetFilter(engine::FilterMode::Point);
    texture->SetWrap(engine::WrapMode::Clamp);
    texture->Apply();
    if (auto* p = preview.Get()) {
        if (modelRoot) modelRoot->SetActive(true);
        p->ShowModel(0, texture);
        if (auto* f = flatPicture.Get()) f->Owner().SetActive(false);
    }
    // The former skin goes only after ShowModel has been given the new one.
    engine::Texture::Destroy(_skin);
    _skin = texture;
    _shownPath = path;
}

void SkinDetailModel::OnDestroyed() {
    engine::Texture::Destroy(_skin);
    _skin = nullptr;
}

void RegisterSkinDetailProbe(engine::AutomationDriver& driver, engine::GameObject& root) {
    auto models = root.GetComponentsInChildren<SkinDetailModel>(true);
    engine::Ref<SkinDetailModel> ref(models.empty() ? nullptr : models.front());
    // With the component gone the Ref is empty and both flags read false. The path hangs on
    // modelShown because _shownPath is set for a refused file too.
    driver.RegisterProbe("skindetail", [ref] {
        const SkinDetailModel* m = ref.Get();
        const bool modelShown = m && m->modelRoot && m->modelRoot->ActiveInHierarchy();
        const bool flatShown = m && m->flatPicture && m->flatPicture->Owner().ActiveInHierarchy();
        return nlohmann::json{{"skindetail", {{"modelShown", modelShown}, {"flatShown", flatShown},
                                              {"path", modelShown ? nlohmann::json(m->ShownPath()) : nlohmann::json(nullptr)}}}};
    });
}

SkinDetailModel& BuildSkinDetailModel(engine::GameObject& previewArea, SceneController& controller, engine::ui::RawImage& flat) {
    SkinMaker::SkinModelPreviewOptions options;
    options.followPicker = false;
    SkinMaker::SkinModelPreviewParts parts = SkinMaker::BuildSkinModelPreview(previewArea, options);
    if (parts.picker) parts.picker->Owner().SetActive(false);  // the item decides the skin
    auto& model = previewArea.AddComponent<SkinDetailModel>();
    model.controller = &controller;
    model.flatPicture = &flat;
    model.modelRoot = parts.root;
    model.preview = parts.preview;
    // Starts hidden, so the flat picture is what shows until OnFrame finds a file.
    if (parts.root) parts.root->SetActive(false);
    return model;
}

}  // namespace app::scene
