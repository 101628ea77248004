/*
 * Changes a caller-owned pixel list in place, indexed y * width + x. SkinTexelMap answers which
 * face a texel lies on and where its mirror image is, and each edit combines those answers with
 * plain loops. The list must have the map's dimensions, because indices are used here without a
 * bounds check.
 */
#include "app/skinmaker/editor/SkinEdits.h"

#include "app/skinmodel/SkinLayout.h"

namespace app::SkinMaker {

void PaintMirrored(std::vector<engine::Color32>& pixels, const SkinTexelMap& map, TexelBlock block, engine::Color32 color) {
    for (int y = block.y; y < block.y + block.h; ++y)
        for (int x = block.x; x < block.x + block.w; ++x)
            if (auto m = map.MirrorOf(x, y)) pixels[static_cast<size_t>(*m)] = color;
}

std::vector<int> FillRegion(std::vector<engine::Color32>& pixels, const SkinTexelMap& map, int x, int y, engine::Color32 color,
                            bool mirror) {
    std::vector<int> filled;
    auto tag = map.TagOf(x, y);
    if (!tag) return filled;
    const TexelBlock face = map.FaceBlock(*tag);
    const int w = map.Width();
    const engine::Color32 target = pixels[static_cast<size_t>(y) * w + x];
    // Without this exit a recoloured texel would still match the target, and neighbours would
    // queue each other forever.
    if (target == color) return filled;
    std::vector<int> todo{y * w + x};
    // Texels are coloured when queued, not when taken out, so none enters the list twice.
    pixels[static_cast<size_t>(todo[0])] = color;
    while (!todo.empty()) {
        int i = todo.back();
        todo.pop_back();
        filled.push_back(i);
        const int px = i % w, py = i / w;
        const int next[4][2] = {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}};
        for (const auto& n : next) {
            // Stops the fill at the face's edge even where the colour continues. It must precede
            // the index, where px = w would land on the next row.
            if (!face.Contains(n[0], n[1])) continue;
            int j = n[1] * w + n[0];
            if (pixels[static_cast<size_t>(j)] != target) continue;
            pixels[static_cast<size_t>(j)] = color;
            todo.push_back(j);
        }
    }
    // Mirroring waits for the search to end, so its writes cannot alter pixels still to be
    // compared. Mirror texels take the colour whatever they held, and are not added to the
    // returned list.
    if (mirror)
        for (int i : filled)
            if (auto m = map.MirrorOf(i % w, i / w)) pixels[static_cast<size_t>(*m)] = color;
    return filled;
}

int PartAt(const SkinTexelMap& map, int x, int y) {
    auto tag = map.TagOf(x, y);
    FacePlace place{};
    if (!tag || !DecodeFaceTag(*tag, place)) return -1;
    return static_cast<int>(place.part);
}

bool CopyLimbToPartner(std::vector<engine::Color32>& pixels, const SkinTexelMap& map, int part) {
    if (part != static_cast<int>(BodyPart::RightArm) && part != static_cast<int>(BodyPart::LeftArm) &&
        part != static_cast<int>(BodyPart::RightLeg) && part != static_cast<int>(BodyPart::LeftLeg))
        return false;
    const int w = map.Width();
    // `part` is the source and its partner is overwritten; texels without a mirror image are
    // skipped.
    for (const TexelBlock& b : map.PartBlocks(part))
        for (int y = b.y; y < b.y + b.h; ++y)
            for (int x = b.x; x < b.x + b.w; ++x)
                if (auto m = map.MirrorOf(x, y)) pixels[static_cast<size_t>(*m)] = pixels[static_cast<size_t>(y) * w + x];
    return true;
}

}  // namespace app::SkinMaker
