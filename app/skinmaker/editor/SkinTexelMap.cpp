/*
 * Builds two per-texel tables once, in the constructor, by walking the face tags and writing each
 * face's rectangle into them; the lookups then only check bounds and read. FaceBlock supplies both
 * the source and the mirrored rectangle, so _scale has to be set before that walk begins. An
 * unsupported size leaves _scale at 0, so FaceBlock yields empty blocks and the lookups find
 * nothing.
 */
#include "app/skinmaker/editor/SkinTexelMap.h"

#include "app/skinmodel/SkinLayout.h"

namespace app::SkinMaker {

namespace {

BodyPart MirrorPart(BodyPart p) {
    switch (p) {
        case BodyPart::RightArm: return BodyPart::LeftArm;
        case BodyPart::LeftArm: return BodyPart::RightArm;
        case BodyPart::RightLeg: return BodyPart::LeftLeg;
        case BodyPart::LeftLeg: return BodyPart::RightLeg;
        default: return p;
    }
}

Face MirrorFace(Face f) {
    if (f == Face::Right) return Face::Left;
    if (f == Face::Left) return Face::Right;
    return f;
}

}  // namespace

SkinTexelMap::SkinTexelMap(int width, int height, bool slim) : _width(width), _height(height), _slim(slim) {
    if (width <= 0 || height <= 0) return;
    // Filled before the shape test, so an in-bounds query can still index the tables when no face
    // gets mapped.
    _mirror.assign(static_cast<size_t>(width) * height, -1);
    _tag.assign(_mirror.size(), NO_TAG);
    if (width != height || width % SKIN_SIDE != 0) return;
    _scale = width / SKIN_SIDE;
    for (int tag = 0; tag < FACE_TAG_COUNT; ++tag) {
        FacePlace place{};
        if (!DecodeFaceTag(static_cast<uint16_t>(tag), place)) continue;  // a tag no face uses
        TexelBlock from = FaceBlock(static_cast<uint16_t>(tag));
        TexelBlock to = FaceBlock(FaceTag(place.layer, MirrorPart(place.part), MirrorFace(place.face)));
        for (int y = 0; y < from.h; ++y)
            for (int x = 0; x < from.w; ++x) {
                size_t i = static_cast<size_t>(from.y + y) * width + from.x + x;
                _tag[i] = static_cast<uint8_t>(tag);
                // Columns run backwards in the target while the row stays: in a face 8 texels
                // wide, column 0 goes to column 7. This relies on a face and its mirror having the
                // same size.
                _mirror[i] = (to.y + y) * width + to.x + (to.w - 1 - x);
            }
    }
}

TexelBlock SkinTexelMap::FaceBlock(uint16_t tag) const {
    FacePlace place{};
    if (_scale == 0 || !DecodeFaceTag(tag, place)) return {};
    PixelRect r = FaceRect(place.part, place.face, place.layer, _slim);
    return {r.x * _scale, r.y * _scale, r.w * _scale, r.h * _scale};
}

std::vector<TexelBlock> SkinTexelMap::PartBlocks(int part) const {
    std::vector<TexelBlock> out;
    if (part < 0 || part >= BODY_PART_COUNT) return out;
    for (Layer layer : {Layer::Inner, Layer::Outer})
        for (int f = 0; f < FACE_COUNT; ++f) out.push_back(FaceBlock(FaceTag(layer, static_cast<BodyPart>(part), static_cast<Face>(f))));
    return out;
}

std::optional<int> SkinTexelMap::MirrorOf(int x, int y) const {
    // With a size of zero or less every coordinate fails here, so the empty table is never
    // indexed.
    if (x < 0 || y < 0 || x >= _width || y >= _height) return std::nullopt;
    int32_t m = _mirror[static_cast<size_t>(y) * _width + x];
    if (m < 0) return std::nullopt;
    return m;
}

std::optional<uint16_t> SkinTexelMap::TagOf(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return std::nullopt;
    uint8_t t = _tag[static_cast<size_t>(y) * _width + x];
    if (t == NO_TAG) return std::nullopt;
    return t;
}

}  // namespace app::SkinMaker
