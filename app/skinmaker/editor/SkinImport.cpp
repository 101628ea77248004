/*
 * Turns a PNG into skin pixels through a chain of checks, each returning a refusal with its own
 * message. ImportSkinFile limits the size and reads the bytes, then hands them to ImportSkinPng,
 * which decodes, checks the dimensions and flips the rows. Legacy pictures pass through
 * UpgradeLegacySkin last, since it expects rows already flipped.
 */
#include "app/skinmaker/editor/SkinImport.h"

#include "app/skinmaker/editor/SkinTexelMap.h"
#include "app/skinmodel/SkinLayout.h"
#include "engine/gfx/PngCodec.h"

#include <filesystem>
#include <fstream>

namespace app::SkinMaker {

namespace {

// The other fields keep their defaults, so a refused skin has Ok false, zero size and no pixels.
ImportedSkin Refused(std::string why) {
    ImportedSkin r;
    r.Error = std::move(why);
    return r;
}

std::string Size(int w, int h) { return std::to_string(w) + " x " + std::to_string(h); }

}  // namespace

std::vector<engine::Color32> UpgradeLegacySkin(const std::vector<engine::Color32>& old) {
    constexpr int W = SKIN_SIDE, OLD_H = SKIN_SIDE / 2;
    std::vector<engine::Color32> out(static_cast<size_t>(W) * W);
    // Input of the wrong length still yields a full-size list, with nothing copied into it.
    if (old.size() != static_cast<size_t>(W) * OLD_H) return out;
    // Row 0 is the bottom: the old rows become the upper half.
    std::copy(old.begin(), old.end(), out.begin() + static_cast<ptrdiff_t>(W) * OLD_H);
    const SkinTexelMap map(W, W, false);
    // The right limbs are read from `out`, so the copy above has to come first. Only inner-layer
    // faces are mirrored.
    for (BodyPart part : {BodyPart::RightArm, BodyPart::RightLeg})
        for (int f = 0; f < FACE_COUNT; ++f) {
            TexelBlock b = map.FaceBlock(FaceTag(Layer::Inner, part, static_cast<Face>(f)));
            for (int y = b.y; y < b.y + b.h; ++y)
                for (int x = b.x; x < b.x + b.w; ++x)
                    if (auto m = map.MirrorOf(x, y)) out[static_cast<size_t>(*m)] = out[static_cast<size_t>(y) * W + x];
        }
    return out;
}

ImportedSkin ImportSkinPng(const std::vector<uint8_t>& data) {
    // Repeats the limit of ImportSkinFile because callers can also pass bytes directly.
    if (data.size() > MAX_IMPORT_BYTES) return Refused("The file is too large: a skin is at most 1 MiB");
    if (!engine::PngCodec::LooksLikePng(data.data(), data.size())) return Refused("The file is not a PNG picture");
    engine::DecodeResult d = engine::PngCodec::Decode(data.data(), data.size());
    if (!d.Ok) return Refused("The PNG picture cannot be read: " + d.Error);
    const int w = d.Image.Width, h = d.Image.Height;
    // Oversized pictures get their own message; 200 x 200 passes here and is refused by the exact
    // sizes below.
    if (w > MAX_IMPORT_SIDE || h > MAX_IMPORT_SIDE) return Refused("The picture is too large: " + Size(w, h) + ", at most 1024 pixels a side");
    const bool legacy = w == 64 && h == 32;
    if (!legacy && !(w == 64 && h == 64) && !(w == 128 && h == 128))
        return Refused("The picture is " + Size(w, h) + ": a skin is 64 x 64, 128 x 128 or 64 x 32");
    std::vector<engine::Color32> pixels(static_cast<size_t>(w) * h);
    const int ch = d.Image.Channels;
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) {
            // `ch` is the byte step between pixels. Without a fourth channel the pixel becomes
            // opaque. In a 64-row picture, decoded row 0 lands in row 63.
            const uint8_t* p = &d.Image.Pixels[(static_cast<size_t>(row) * w + x) * ch];
            // Decoded top row first; ours has row 0 at the bottom.
            pixels[static_cast<size_t>(h - 1 - row) * w + x] = {p[0], p[1], p[2], ch == 4 ? p[3] : uint8_t{255}};
        }
    ImportedSkin r;
    r.Ok = true;
    r.Width = w;
    // The upgrade doubles the height, so the decoded 32 no longer describes the pixels.
    r.Height = legacy ? 64 : h;
    r.Upgraded = legacy;
    r.Pixels = legacy ? UpgradeLegacySkin(pixels) : std::move(pixels);
    return r;
}

ImportedSkin ImportSkinFile(const std::string& path) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) return Refused("The file cannot be read: " + ec.message());
    if (size > MAX_IMPORT_BYTES) return Refused("The file is too large: a skin is at most 1 MiB");
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> data(static_cast<size_t>(size));
    // This one test covers a file that could not be opened and one that became shorter after its
    // size was taken, because read fails when fewer bytes arrive.
    if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size())))
        return Refused("The file cannot be read");
    return ImportSkinPng(data);
}

}  // namespace app::SkinMaker
