#pragma once
// The benchmark pictures: the shared photo set when present, generated stand-ins otherwise.
#include <cstdint>
#include <string>
#include <vector>

struct BenchPicture {
    std::string Name;
    int Width = 0, Height = 0;
    std::vector<uint8_t> Rgba;      // texture order, row 0 bottom
    std::vector<uint8_t> TopFirst;  // file order, row 0 top (how other encoders' tools feed it)
    bool Generated = false;
};

/// The five photos and the skin, in a fixed order: three wallpapers, two icons, skin.
const std::vector<BenchPicture>& BenchPictures();
