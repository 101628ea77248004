// The description icon's fit and the reading of cached server icons.
#include <gtest/gtest.h>

#include "app/servers/ServerIcons.h"
#include "engine/gfx/ReadyTextureFile.h"

namespace {

// For a wide icon the expected x equals the icon's aspect divided by that of the area: 512 by 128
// is 4, 640 by 320 is 2, which gives 2. The z of a wide icon's scale is 0, while the others keep 1
// on all axes.
TEST(DescriptionIconScale, AWideIconStretchesTheImageOnlySquareOrTallerKeepTheirScale) {
    struct Case {
        engine::Vec2 area;
        int w, h;
        engine::Vec3 scale;
    };
    const Case cases[] = {
        {{320, 320}, 256, 128, {2, 1, 0}},
        {{320, 320}, 128, 128, {1, 1, 1}},
        {{320, 320}, 128, 256, {1, 1, 1}},
        {{640, 320}, 512, 128, {2, 1, 0}},
    };
    for (const Case& c : cases) {
        const engine::Vec3 s = app::DescriptionIconScale(c.area, c.w, c.h);
        EXPECT_FLOAT_EQ(s.x, c.scale.x) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(s.y, c.scale.y);
        EXPECT_FLOAT_EQ(s.z, c.scale.z);
    }
}

TEST(StoreServerIcon, ABrokenFileIsRefusedAndAGoodOneBecomesTheIcon) {
    app::ServerIcons icons;
    EXPECT_FALSE(app::StoreServerIcon(icons, "a.tex", {1, 2, 3}));
    // A refused file must leave no entry under its name.
    EXPECT_FALSE(icons.Find("a.tex"));
    // 8 by 8 pixels at half a byte each make 32 bytes.
    const std::vector<uint8_t> payload(8 * 8 / 2, 0);  // ETC2 RGB: half a byte a pixel
    EXPECT_TRUE(app::StoreServerIcon(icons, "b.tex", engine::ReadyTextureFile::Build(payload, 8, 8)));
    ASSERT_TRUE(icons.Find("b.tex"));
    EXPECT_EQ(icons.Find("b.tex")->Width(), 8);
}

}  // namespace
