/*
 * Reads a whole picture file into memory and decodes it as PNG, handing back tightly named pixels
 * or false.
 */
#include "BenchImages.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/gfx/PngCodec.h"

namespace gfxtest {

bool LoadBenchImage(const std::string& name, BenchImage& out) {
    // A variable set to an empty string counts as unset, so the source-relative folder is used.
    const char* env = std::getenv("BLOCKSHELF_BENCH_IMAGES");
    const std::filesystem::path dir = env && *env ? std::filesystem::path(env)
                                                  : std::filesystem::path(BLOCKSHELF_SOURCE_DIR) / ".." / "shared" / "bench-images";
    std::ifstream in(dir / name, std::ios::binary);
    if (!in) return false;
    // The extra parentheses keep this from parsing as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::DecodeResult r = engine::PngCodec::Decode(bytes.data(), bytes.size());
    if (!r.Ok) return false;
    // Filled only after decoding succeeds, so a failed load leaves the caller's image unchanged.
    out.Name = name;
    out.Width = r.Image.Width;
    out.Height = r.Image.Height;
    out.Rgba = std::move(r.Image.Pixels);
    return true;
}

}  // namespace gfxtest
