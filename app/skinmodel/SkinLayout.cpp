/*
 * Holds the arithmetic between a body part's face, its rect in the skin texture and the number
 * that tags its triangles. FaceRect combines NetOrigin and SizeOf, while FaceTag packs layer, part
 * and face into one integer that DecodeFaceTag and FaceTagName unpack again. Packing, unpacking
 * and the name tables all rely on the order of the enum values.
 */
#include "app/skinmodel/SkinLayout.h"

namespace app::SkinMaker {

namespace {

struct Origin {
    int u, v;  // top-left of the part's net, counted from the texture's top
};

Origin NetOrigin(BodyPart part, Layer layer) {
    bool outer = layer == Layer::Outer;
    switch (part) {
        case BodyPart::Head: return outer ? Origin{32, 0} : Origin{0, 0};
        case BodyPart::Body: return outer ? Origin{16, 32} : Origin{16, 16};
        case BodyPart::RightArm: return outer ? Origin{40, 32} : Origin{40, 16};
        case BodyPart::LeftArm: return outer ? Origin{48, 48} : Origin{32, 48};
        case BodyPart::RightLeg: return outer ? Origin{0, 32} : Origin{0, 16};
        case BodyPart::LeftLeg: return outer ? Origin{0, 48} : Origin{16, 48};
    }
    return {0, 0};
}

}  // namespace

PartSize SizeOf(BodyPart part, bool slim) {
    switch (part) {
        case BodyPart::Head: return {8, 8, 8};
        case BodyPart::Body: return {8, 12, 4};
        case BodyPart::RightArm:
        case BodyPart::LeftArm: return {slim ? 3 : 4, 12, 4};
        case BodyPart::RightLeg:
        case BodyPart::LeftLeg: return {4, 12, 4};
    }
    return {0, 0, 0};
}

// Sizes come from SizeOf, so a slim arm also shifts the faces after its front: the inner right
// arm's left face starts at u 47, not 48.
PixelRect FaceRect(BodyPart part, Face face, Layer layer, bool slim) {
    // The net of a box: top and bottom above, then right, front, left, back in a row.
    Origin o = NetOrigin(part, layer);
    PartSize s = SizeOf(part, slim);
    int u = 0, v = 0, w = 0, h = 0;
    switch (face) {
        case Face::Top: u = o.u + s.d, v = o.v, w = s.w, h = s.d; break;
        case Face::Bottom: u = o.u + s.d + s.w, v = o.v, w = s.w, h = s.d; break;
        case Face::Right: u = o.u, v = o.v + s.d, w = s.d, h = s.h; break;
        case Face::Front: u = o.u + s.d, v = o.v + s.d, w = s.w, h = s.h; break;
        case Face::Left: u = o.u + s.d + s.w, v = o.v + s.d, w = s.d, h = s.h; break;
        case Face::Back: u = o.u + 2 * s.d + s.w, v = o.v + s.d, w = s.w, h = s.h; break;
    }
    // The net counts rows from the top, PixelRect from the bottom. The inner head's front has v 8
    // and h 8, so its y is 64 - 8 - 8 = 48.
    return {u, SKIN_SIDE - v - h, w, h};
}

// Face varies fastest, then part, then layer. Outer left leg back gives (1 * 6 + 5) * 6 + 5 = 71,
// the highest tag, one below FACE_TAG_COUNT.
uint16_t FaceTag(Layer layer, BodyPart part, Face face) {
    return static_cast<uint16_t>((static_cast<int>(layer) * BODY_PART_COUNT + static_cast<int>(part)) * FACE_COUNT + static_cast<int>(face));
}

const char* PartName(BodyPart part) {
    // The order must match BodyPart, whose value is the index; there is no range check.
    static const char* names[] = {"head", "body", "rightArm", "leftArm", "rightLeg", "leftLeg"};
    return names[static_cast<int>(part)];
}

const char* FaceName(Face face) {
    static const char* names[] = {"top", "bottom", "right", "front", "left", "back"};
    return names[static_cast<int>(face)];
}

// Reverses FaceTag by division and remainder; `place` stays as it was when the tag is out of
// range.
bool DecodeFaceTag(uint16_t tag, FacePlace& place) {
    if (tag >= FACE_TAG_COUNT) return false;
    place = {static_cast<Layer>(tag / (FACE_COUNT * BODY_PART_COUNT)), static_cast<BodyPart>(tag / FACE_COUNT % BODY_PART_COUNT),
             static_cast<Face>(tag % FACE_COUNT)};
    return true;
}

// Unpacks as DecodeFaceTag does; a tag out of range gives an empty string.
std::string FaceTagName(uint16_t tag) {
    if (tag >= FACE_TAG_COUNT) return {};
    int face = tag % FACE_COUNT, part = tag / FACE_COUNT % BODY_PART_COUNT, layer = tag / (FACE_COUNT * BODY_PART_COUNT);
    return std::string(layer ? "outer." : "inner.") + PartName(static_cast<BodyPart>(part)) + "." + FaceName(static_cast<Face>(face));
}

}  // namespace app::SkinMaker
