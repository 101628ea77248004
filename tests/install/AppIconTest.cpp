// The app icon at every theme size: a transparent outside, an opaque tile, the grass
// block's green top and the shelf where they belong.
#include <gtest/gtest.h>

#include "app/icon/AppIcon.h"

namespace {

struct Pixel {
    int R, G, B, A;
};

// Takes x and y as fractions of the side, so one position serves every size: at 48, (0.5, 0.3) is
// pixel (24, 14). The min keeps 1.0 on the last pixel; fractions must not be negative.
Pixel At(const std::vector<uint8_t>& rgba, int size, float x, float y) {
    const int px = std::min(size - 1, static_cast<int>(x * size)), py = std::min(size - 1, static_cast<int>(y * size));
    const uint8_t* p = &rgba[(static_cast<size_t>(py) * size + px) * 4];
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace

TEST(AppIcon, EveryThemeSizeShowsTheBlockOnItsShelfOnAnOpaqueTile) {
    for (int size : app::AppIcon::ThemeSizes()) {
        SCOPED_TRACE(size);
        const auto icon = app::AppIcon::Draw(size);
        // Fatal on a mismatch, because At indexes the buffer without checking its length.
        ASSERT_EQ(icon.size(), static_cast<size_t>(size) * size * 4);
        for (auto [x, y] : {std::pair{0.0f, 0.0f}, {0.999f, 0.0f}, {0.0f, 0.999f}, {0.999f, 0.999f}})
            EXPECT_EQ(At(icon, size, x, y).A, 0) << x << "," << y;
        const Pixel grass = At(icon, size, 0.5f, 0.3f), shelf = At(icon, size, 0.2f, 0.78f), tile = At(icon, size, 0.5f, 0.9f);
        EXPECT_EQ(grass.A, 255);
        // The margins of 40 ask for a clear green rather than an exact colour, so slight changes
        // of shade still pass.
        EXPECT_GT(grass.G, grass.R + 40);
        EXPECT_GT(grass.G, grass.B + 40);
        EXPECT_GT(shelf.R, shelf.B + 40) << "wood";
        EXPECT_GT(tile.B, tile.R) << "the tile";
        EXPECT_EQ(tile.A, 255);
    }
    // Drawing is repeatable: two icons of one size match byte for byte.
    EXPECT_EQ(app::AppIcon::Draw(48), app::AppIcon::Draw(48));
    EXPECT_THROW(app::AppIcon::Draw(0), std::invalid_argument);
}
