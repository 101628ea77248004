#pragma once
// SkinTexelMap: for every texel of a 64 × 64 (or 128 × 128) skin, which face of which
// part it belongs to and where its mirror image lies. The mirror swaps right and left
// limbs (faces front to front, outer to inner, each flipped horizontally) and flips
// the head and body across their own centre line. Rows count from the bottom.
// (The header stays free of SkinLayout.h: its PixelRect clashes with the stamp's.)
#include <cstdint>
#include <optional>
#include <vector>

namespace app::SkinMaker {

/// A block of texels, (x, y) its lower-left one.
struct TexelBlock {
    int x = 0, y = 0, w = 0, h = 0;
    bool Contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

class SkinTexelMap {
public:
    /// Every texel on no face for a skin that is not square with a side of 64 times a
    /// whole number.
    SkinTexelMap(int width, int height, bool slim);

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Slim() const { return _slim; }
    /// The index (y × width + x) of the texel's mirror image, or nothing on no face.
    std::optional<int> MirrorOf(int x, int y) const;
    /// The face tag (FaceTag of the skin layout) of the texel, or nothing.
    std::optional<uint16_t> TagOf(int x, int y) const;
    /// The texels of a face tag (empty for a tag that names none).
    TexelBlock FaceBlock(uint16_t tag) const;
    /// Every texel of a body part (a BodyPart's number) on both layers, as face blocks.
    std::vector<TexelBlock> PartBlocks(int part) const;

private:
    int _width = 0, _height = 0, _scale = 0;
    bool _slim = false;
    std::vector<int32_t> _mirror;  // texel index, -1 on no face
    std::vector<uint8_t> _tag;     // face tag, NO_TAG on no face
    static constexpr uint8_t NO_TAG = 0xff;
};

}  // namespace app::SkinMaker
