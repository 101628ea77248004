#pragma once
// The shared benchmark pictures (../shared/bench-images beside the checkout, or the folder
// BLOCKSHELF_BENCH_IMAGES names), top row first; empty when the folder is not there.
#include <cstdint>
#include <string>
#include <vector>

namespace gfxtest {

struct BenchImage {
    std::string Name;
    int Width = 0, Height = 0;
    std::vector<uint8_t> Rgba;
};

/// Loads one picture (e.g. "wall_wood.png"); false when it is missing or unreadable.
bool LoadBenchImage(const std::string& name, BenchImage& out);

}  // namespace gfxtest
