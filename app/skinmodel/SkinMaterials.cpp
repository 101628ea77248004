/*
 * Makes a fresh cut-out or see-through material for a model layer, leaving the texture for the
 * caller to set.
 */
#include "app/skinmodel/SkinMaterials.h"

namespace app::SkinMaker {

using engine::render3d::BlendMode;
using engine::render3d::Material;

std::shared_ptr<Material> MakeShownMaterial() {
    auto m = Material::Create(BlendMode::AlphaTest);
    m->SetCutoff(0.5f);
    return m;
}

std::shared_ptr<Material> MakeHiddenMaterial() {
    auto m = Material::Create(BlendMode::AlphaBlend);
    m->SetTint({1, 1, 1, HIDDEN_LAYER_ALPHA});
    return m;
}

}  // namespace app::SkinMaker
