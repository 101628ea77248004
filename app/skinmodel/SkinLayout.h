#pragma once
// The standard 64 × 64 humanoid skin layout: where each face of each body part lives
// in the texture, for the inner body and the outer overlay, classic and slim arms.
#include <cstdint>
#include <string>

namespace app::SkinMaker {

enum class BodyPart : uint8_t { Head, Body, RightArm, LeftArm, RightLeg, LeftLeg };
enum class Face : uint8_t { Top, Bottom, Right, Front, Left, Back };
enum class Layer : uint8_t { Inner, Outer };

constexpr int BODY_PART_COUNT = 6;
constexpr int FACE_COUNT = 6;
constexpr int SKIN_SIDE = 64;

/// A rect of texture pixels, (x, y) its lower-left pixel with y = 0 the bottom row.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
    bool operator==(const PixelRect&) const = default;
};

/// Size of a part in pixels: width (x), height (y), depth (z).
struct PartSize {
    int w, h, d;
};
PartSize SizeOf(BodyPart part, bool slim);

/// The texture rect of one face on a 64 × 64 skin.
PixelRect FaceRect(BodyPart part, Face face, Layer layer, bool slim);

/// Tags of the model meshes' triangles: which layer, part and face they belong to.
uint16_t FaceTag(Layer layer, BodyPart part, Face face);
struct FacePlace {
    Layer layer;
    BodyPart part;
    Face face;
};
/// The layer, part and face of a tag; false for a tag that names none.
[[nodiscard]] bool DecodeFaceTag(uint16_t tag, FacePlace& place);
/// "inner.head.front" and so on.
std::string FaceTagName(uint16_t tag);
constexpr int FACE_TAG_COUNT = 2 * BODY_PART_COUNT * FACE_COUNT;

const char* PartName(BodyPart part);
const char* FaceName(Face face);

}  // namespace app::SkinMaker
