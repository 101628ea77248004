#pragma once
// Reading a PNG the user brings into the skin maker: 64 × 64 and 128 × 128 skins as
// they are, 64 × 32 legacy skins upgraded to 64 × 64, anything else refused with the
// reason.
#include "engine/gfx/Color32.h"

#include <cstdint>
#include <string>
#include <vector>

namespace app::SkinMaker {

/// Files above these are refused before decoding.
constexpr size_t MAX_IMPORT_BYTES = 1024 * 1024;
constexpr int MAX_IMPORT_SIDE = 1024;

struct ImportedSkin {
    bool Ok = false;
    std::string Error;  // why it was refused, for the user
    int Width = 0, Height = 0;
    bool Upgraded = false;  // it was a 64 × 32 skin
    std::vector<engine::Color32> Pixels;  // row 0 at the bottom
};

/// The skin in the PNG bytes `data`.
ImportedSkin ImportSkinPng(const std::vector<uint8_t>& data);
/// The skin in the file at `path` (its size checked before it is read whole).
ImportedSkin ImportSkinFile(const std::string& path);

/// A 64 × 32 skin (row 0 at the bottom) as a 64 × 64 one: the old picture on top, the
/// left arm and leg made from the right ones (each face flipped, sides swapped), and
/// every other texel of the new lower half transparent.
std::vector<engine::Color32> UpgradeLegacySkin(const std::vector<engine::Color32>& pixels64x32);

}  // namespace app::SkinMaker
