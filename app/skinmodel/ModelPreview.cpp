/*
 * Keeps a list of model templates and shows one of them at a time, scaled for the screen width.
 * AddTemplate has to succeed at least once before ShowModel, which replaces the current model and
 * hands the new one to the rolling control. PrepareIcon and the renderer lookups work on the shown
 * model and do nothing, or return null, without one.
 */
#include "app/skinmodel/ModelPreview.h"

#include "app/skinmodel/RollingModel.h"
#include "app/skinmodel/SkinMaterials.h"
#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace app::SkinMaker {

float SizeScaleForSafeAreaWidth(float width) { return width >= 1284 ? 1.1f : 1.0f; }

void ModelPreview::OnStart() {
    auto& ui = engine::ui::UiSystem::Of(GetScene());
    float width = ui.SafeArea().w > 0 ? ui.SafeArea().w : ui.ScreenSize().x;
    sizeScale = SizeScaleForSafeAreaWidth(width);
    // A model shown before this point was built with the earlier sizeScale. Its scale is set
    // outright, not multiplied, so the factor cannot apply twice.
    if (engine::GameObject* m = _model.Get()) m->SetLocalScale(engine::Vec3{1, 1, 1} * (MODEL_UNITS_PER_PIXEL * sizeScale));
}

// Takes over the template's skin: a rejected one is destroyed here, an accepted one in
// OnDestroyed. A rejected template takes no index, so the next accepted one gets its place.
bool ModelPreview::AddTemplate(PlayerModelTemplate tmpl) {
    engine::Texture* skin = tmpl.DefaultSkin.Get();
    if (!skin || skin->Format() != engine::TextureFormat::RGBA32) {
        engine::Log::Error("Model template '{}' has no readable RGBA32 default skin; it is left out", tmpl.Name);
        engine::Texture::Destroy(tmpl.DefaultSkin);
        return false;
    }
    _templates.push_back(std::move(tmpl));
    return true;
}

engine::GameObject& ModelPreview::ShowModel(int index, engine::Ref<engine::Texture> skin) {
    if (_templates.empty()) throw std::logic_error("the preview has no model templates");
    engine::GameObject& parent = modelParent ? *modelParent : Owner();
    if (engine::GameObject* old = _model.Get()) old->DestroyImmediate();
    // With two templates, −1 shows the first and 5 the second.
    _templateIndex = std::clamp(index, 0, static_cast<int>(_templates.size()) - 1);
    // Works on a copy, so a skin passed in does not replace the stored default, and OnDestroyed
    // does not destroy it.
    PlayerModelTemplate tmpl = _templates[_templateIndex];
    if (skin) tmpl.DefaultSkin = skin;
    engine::GameObject& model = CreatePlayerModel(parent, tmpl);
    model.SetLocalScale(model.LocalScale() * sizeScale);
    _startRotation = model.LocalRotation();
    _model = model.Self();
    if (RollingModel* r = rollingModel.Get()) r->Initialize3DModel(model);
    return model;
}

void ModelPreview::PrepareIcon(engine::Ref<engine::Texture> skin) {
    engine::GameObject* m = _model.Get();
    if (!m) return;
    for (auto* r : {InnerRenderer(), OuterRenderer()}) {
        if (!r) continue;
        auto mat = MakeShownMaterial();
        mat->SetMainTexture(skin);
        r->SetSharedMaterial(mat);
    }
    m->SetWorldRotation(_startRotation);
}

engine::render3d::MeshRenderer* ModelPreview::InnerRenderer() const {
    auto* m = _model.Get();
    if (!m) return nullptr;
    auto all = m->GetComponentsInChildren<engine::render3d::MeshRenderer>(true);
    // The layers are told apart by order alone: the first renderer found counts as the inner one,
    // the second as the outer.
    return all.empty() ? nullptr : all[0];
}

engine::render3d::MeshRenderer* ModelPreview::OuterRenderer() const {
    auto* m = _model.Get();
    if (!m) return nullptr;
    auto all = m->GetComponentsInChildren<engine::render3d::MeshRenderer>(true);
    return all.size() < 2 ? nullptr : all[1];
}

void ModelPreview::OnDestroyed() {
    for (auto& t : _templates) engine::Texture::Destroy(t.DefaultSkin);
    _templates.clear();
}

}  // namespace app::SkinMaker
