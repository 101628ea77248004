#pragma once
// Generated pictures for the sample catalog: card icons and detail images, 64 x 64 skins
// and wallpaper scenes. All RGBA8, top row first, drawn only from the random generator.
#include <cstdint>
#include <vector>

#include "SampleRandom.h"

namespace catalog_gen {

struct Picture {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Rgba;
};

class Pictures {
public:
    /// A tile pattern with a framed emblem; hue picks the palette.
    static Picture Icon(SampleRandom& random, int w, int h);
    /// A player skin texture in the 64 x 64 layout: head, body, arms and legs painted,
    /// the rest transparent.
    static Picture Skin(SampleRandom& random);
    /// Sky, sun, hills and blocky trees.
    static Picture Scene(SampleRandom& random, int w, int h);
};

}  // namespace catalog_gen
