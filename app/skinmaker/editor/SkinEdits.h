#pragma once
// Edits of the skin's pixels (row 0 at the bottom) that know the body's layout: the
// mirrored copy of what was painted, the region fill of one face, the copy of a limb
// onto its partner. They work on the pixel list; the caller uploads.
#include "app/skinmaker/editor/SkinTexelMap.h"
#include "engine/gfx/Color32.h"

#include <vector>

namespace app::SkinMaker {

/// Gives the mirror image of every texel of `block` the colour `color`.
void PaintMirrored(std::vector<engine::Color32>& pixels, const SkinTexelMap& map, TexelBlock block, engine::Color32 color);

/// Every texel 4-connected to (x, y) with its colour, on the face under (x, y), takes
/// `color`; with `mirror` their mirror images too. Returns the indexes filled (none
/// when the texel lies on no face or has that colour already).
std::vector<int> FillRegion(std::vector<engine::Color32>& pixels, const SkinTexelMap& map, int x, int y, engine::Color32 color,
                            bool mirror);

/// The body part (a BodyPart's number) whose face holds (x, y), or -1.
int PartAt(const SkinTexelMap& map, int x, int y);
/// Copies an arm or leg, both layers, onto its partner, mirrored. False (nothing
/// changed) for the head, the body and -1.
bool CopyLimbToPartner(std::vector<engine::Color32>& pixels, const SkinTexelMap& map, int part);

}  // namespace app::SkinMaker
