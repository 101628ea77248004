/*
 * Makes the test pictures in memory, so no image files have to be kept on disk. Two generators
 * fill RGBA8 buffers from a fixed-seed linear congruential sequence, which gives the same bytes on
 * every run; two encoders return complete file bytes. The PNG one goes through the engine's own
 * codec, while the JPEG one calls libjpeg directly and draws its own gradient row by row. No state
 * is kept between calls.
 */
#include "Fixtures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <jpeglib.h>

#include "engine/gfx/PngCodec.h"

namespace gfxtest {

std::vector<uint8_t> PhotoLike(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    uint32_t seed = 7;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            const int grain = static_cast<int>((seed >> 16) % 7) - 3;
            // A disc around (w/2, h/3) with the squared radius w*h/10; at 32 x 32 that is 102, so
            // about 10 pixels around (16, 10).
            const bool leaf = (x - w / 2) * (x - w / 2) + (y - h / 3) * (y - h / 3) < w * h / 10;
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            int r = leaf ? 40 + x / 3 : 150 + static_cast<int>(60 * std::sin(y * 0.05));
            int g = leaf ? 120 + y / 4 : 110 + x / 4;
            int b = leaf ? 30 : 180 - y / 3;
            p[0] = static_cast<uint8_t>(std::clamp(r + grain, 0, 255));
            p[1] = static_cast<uint8_t>(std::clamp(g + grain, 0, 255));
            p[2] = static_cast<uint8_t>(std::clamp(b + grain, 0, 255));
            p[3] = 255;
        }
    return px;
}

std::vector<uint8_t> PixelArtSkin() {
    const int n = 64;
    std::vector<uint8_t> px(n * n * 4);
    const uint8_t palette[4][3] = {{200, 150, 110}, {60, 40, 140}, {30, 160, 60}, {240, 220, 40}};
    uint32_t seed = 99;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int noise = static_cast<int>((seed >> 24) % 11) - 5;
            // Cells of 8 x 8 pixels step through the palette: the cell at x 8, y 8 takes entry (1
            // + 3) % 4 = 0.
            const uint8_t* c = palette[(x / 8 + (y / 8) * 3) % 4];
            uint8_t* p = &px[(y * n + x) * 4];
            for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::clamp(c[k] + noise, 0, 255));
            const bool hole = y >= 40 || (x >= 32 && y < 16);
            p[3] = hole ? 0 : (y >= 32 ? 128 : 255);
            if (hole) p[0] = p[1] = p[2] = static_cast<uint8_t>(seed >> 8);  // junk under transparency
        }
    return px;
}

std::vector<uint8_t> Png(const std::vector<uint8_t>& rgba, int w, int h) {
    return engine::PngCodec::Encode(rgba.data(), w, h, 4);
}

std::vector<uint8_t> Jpeg(int w, int h) {
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(w);
    info.image_height = static_cast<JDIMENSION>(h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Needs the component count and colour space set above, and resets the quality, so it has to
    // stand between the two.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(w) * 3);
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < w; ++x) {
            row[x * 3] = static_cast<uint8_t>(x * 255 / std::max(1, w - 1));
            row[x * 3 + 1] = static_cast<uint8_t>(info.next_scanline * 255 / std::max(1, h - 1));
            row[x * 3 + 2] = 90;
        }
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    jpeg_finish_compress(&info);
    // The size is final only after jpeg_finish_compress. libjpeg allocated the buffer and does not
    // release it, so it is copied here and freed below.
    std::vector<uint8_t> bytes(out, out + size);
    jpeg_destroy_compress(&info);
    free(out);
    return bytes;
}

}  // namespace gfxtest
