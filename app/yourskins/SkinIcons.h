#pragma once
// Loading a saved skin's images back: the skin PNG for editing, and the screen-sized
// icon shrunk to a card and block-compressed, since the list holds up to a dozen.
#include "engine/core/Ref.h"
#include "engine/gfx/Texture.h"

#include <string>

namespace app::SkinIcons {

/// Longest sides of an icon as the list keeps it (a card's icon area).
constexpr int ICON_MAX_WIDTH = 320;
constexpr int ICON_MAX_HEIGHT = 440;

/// Null when the path is empty or no file is there; else a new RGBA32 texture at the
/// PNG's size. Throws std::runtime_error when the file is not a PNG.
engine::Ref<engine::Texture> LoadTexture(const std::string& path);
/// The same checks; the icon is shrunk to fit ICON_MAX_WIDTH x ICON_MAX_HEIGHT (its
/// shape kept), cut down to sides that are multiples of 4 and compressed to ETC2 RGBA8.
engine::Ref<engine::Texture> LoadSkinTexture(const std::string& path);

}  // namespace app::SkinIcons
