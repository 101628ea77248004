/*
 * Builds the list of benchmark pictures once, on the first call, and hands out the same list from
 * then on. For each name it tries to decode a PNG from the picture folder; if that fails, a
 * picture of the same kind is computed instead, so the list keeps its length and order and callers
 * can pick a picture by index. Loaded pictures are cut to whole 4 x 4 blocks and stored in both
 * row orders.
 */
#include "BenchPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/gfx/PngCodec.h"

namespace {

const char* NAMES[] = {"wall_ladybird.png", "wall_wood.png", "wall_raindrops.png", "icon_garden.png", "icon_yellowflower.png",
                       "skin_64.png"};

// A smooth gradient with fine noise, so every ETC2 mode gets used.
BenchPicture Generate(const std::string& name) {
    BenchPicture p;
    p.Name = name + " (generated)";
    p.Generated = true;
    const bool wall = name.rfind("wall", 0) == 0, skin = name.rfind("skin", 0) == 0;
    p.Width = wall ? 1080 : (skin ? 64 : 256);
    p.Height = wall ? 1920 : (skin ? 64 : 256);
    p.Rgba.resize(static_cast<size_t>(p.Width) * p.Height * 4);
    uint32_t seed = 12345;
    for (int y = 0; y < p.Height; ++y)
        for (int x = 0; x < p.Width; ++x) {
            // A fixed seed with wrapping unsigned arithmetic gives the same picture on each run.
            // The top byte becomes noise from -4 to 4: 200 % 9 is 2, which gives -2.
            seed = seed * 1664525u + 1013904223u;
            int noise = static_cast<int>((seed >> 24) % 9) - 4;
            uint8_t* px = &p.Rgba[(static_cast<size_t>(y) * p.Width + x) * 4];
            px[0] = static_cast<uint8_t>(std::clamp(128 + static_cast<int>(100 * std::sin(x * 0.01)) + noise, 0, 255));
            px[1] = static_cast<uint8_t>(std::clamp(y * 255 / p.Height + noise, 0, 255));
            px[2] = static_cast<uint8_t>(std::clamp(((x / 37 + y / 41) % 2) * 120 + 60 + noise, 0, 255));
            // Skin alpha goes by 8 x 8 squares, giving transparent, half and solid areas: along
            // the first row, x / 8 of 0 gives 0, 1 gives 128 and 2 gives 255.
            px[3] = skin ? static_cast<uint8_t>((x / 8 + y / 8) % 3 == 0 ? 0 : ((x / 8) % 4 == 1 ? 128 : 255)) : 255;
        }
    p.TopFirst = p.Rgba;
    return p;
}

bool Load(const std::filesystem::path& file, BenchPicture& p) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::DecodeResult r = engine::PngCodec::Decode(bytes.data(), bytes.size());
    if (!r.Ok) return false;
    // Rounded down to a multiple of 4, the side of an ETC2 block: 1082 becomes 1080.
    p.Width = r.Image.Width - r.Image.Width % 4;
    p.Height = r.Image.Height - r.Image.Height % 4;
    p.Rgba.resize(static_cast<size_t>(p.Width) * p.Height * 4);
    p.TopFirst.resize(p.Rgba.size());
    for (int y = 0; y < p.Height; ++y) {
        // The decoder's rows come top first, so Rgba reads them backwards. The source step is the
        // untrimmed width; only the copied length is trimmed.
        std::copy_n(&r.Image.Pixels[static_cast<size_t>(r.Image.Height - 1 - y) * r.Image.Width * 4], p.Width * 4,
                    &p.Rgba[static_cast<size_t>(y) * p.Width * 4]);
        std::copy_n(&r.Image.Pixels[static_cast<size_t>(y) * r.Image.Width * 4], p.Width * 4,
                    &p.TopFirst[static_cast<size_t>(y) * p.Width * 4]);
    }
    return true;
}

}  // namespace

const std::vector<BenchPicture>& BenchPictures() {
    static const std::vector<BenchPicture> pictures = [] {
        std::vector<BenchPicture> list;
        // BLOCKSHELF_BENCH_IMAGES names the folder when the checkout is not beside shared/.
        const char* env = std::getenv("BLOCKSHELF_BENCH_IMAGES");
        const std::filesystem::path dir = env && *env ? std::filesystem::path(env)
                                                      : std::filesystem::path(BLOCKSHELF_SOURCE_DIR) / ".." / "shared" / "bench-images";
        for (const char* name : NAMES) {
            BenchPicture p;
            p.Name = name;
            if (!Load(dir / name, p)) {
                std::fprintf(stderr, "bench_gfx: %s not found in ../shared/bench-images; using a generated picture\n", name);
                p = Generate(name);
            }
            list.push_back(std::move(p));
        }
        return list;
    }();
    return pictures;
}
