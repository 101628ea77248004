#pragma once
// The templates' default skins, painted in code: two characters of our own, one for
// classic arms and one for slim arms. 64 × 64 RGBA32, point-filtered, CPU-readable.
#include "engine/gfx/Texture.h"

namespace app::SkinMaker {

enum class DefaultSkin { Explorer, Gardener };

/// A new texture; the caller owns (and destroys) it.
engine::Ref<engine::Texture> GenerateDefaultSkin(DefaultSkin which);

}  // namespace app::SkinMaker
