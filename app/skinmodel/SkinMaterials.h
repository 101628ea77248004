#pragma once
// The two looks of a model layer: shown draws the skin as it is (alpha-tested, sharp
// pixels, lit), hidden draws it faintly (alpha-blended) for the layer not painted on.
// Each call makes a new instance; set the skin as its main texture.
#include "engine/render3d/Material.h"

#include <memory>

namespace app::SkinMaker {

/// Opacity of the hidden layer.
constexpr float HIDDEN_LAYER_ALPHA = 0.3f;

std::shared_ptr<engine::render3d::Material> MakeShownMaterial();
std::shared_ptr<engine::render3d::Material> MakeHiddenMaterial();

}  // namespace app::SkinMaker
