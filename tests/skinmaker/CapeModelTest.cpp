// The cape model: its faces tile the 64 x 32 cape layout, and rays from behind the player
// and from the player's side find the outside and the inside pixels the right way round.
#include "TestRuntime.h"
#include "app/skinmodel/CapeModel.h"
#include "engine/render3d/MeshCollider.h"
#include "engine/render3d/Transform3d.h"

#include <gtest/gtest.h>

using namespace app::SkinMaker;
using engine::Vec3;
namespace r3d = engine::render3d;

TEST(CapeModel, FaceRectsTileTheCapeLayoutWithoutOverlap) {
    int area = 0;
    for (int a = 0; a < FACE_COUNT; ++a) {
        const PixelRect r = CapeFaceRect(static_cast<Face>(a));
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= CAPE_TEXTURE_WIDTH && r.y + r.h <= CAPE_TEXTURE_HEIGHT) << a;
        area += r.w * r.h;
        for (int b = a + 1; b < FACE_COUNT; ++b) {
            const PixelRect o = CapeFaceRect(static_cast<Face>(b));
            EXPECT_FALSE(r.x < o.x + o.w && o.x < r.x + r.w && r.y < o.y + o.h && o.y < r.y + r.h) << a << " overlaps " << b;
        }
    }
    EXPECT_EQ(area, 2 * (10 * 16 + 10 * 1 + 16 * 1));
}

TEST(CapeModel, TheOutsideFacesAwayFromThePlayerAndReadsLeftToRightFromBehind) {
    testing_support::TestRuntime rt;
    engine::GameObject& cape = CreateCapeModel(rt.Root());
    const auto& collider = *cape.GetComponent<r3d::MeshCollider>();
    const r3d::Mat4 world = r3d::WorldMatrix(cape);
    // Outward normal of the outside in the world: the cape hangs tilted behind a model facing -z.
    const Vec3 out = (world.Point({0, 0, 1}) - world.Point({0, 0, 0})).Normalized();
    ASSERT_GT(out.z, 0.9f);

    struct Case {
        bool outside;
        int col, row;      // as the viewer sees the face, from its top-left
        int pixelX, pixelY;  // expected, from the texture's top-left
    };
    const Case cases[] = {
        {true, 0, 0, 1, 1}, {true, 9, 0, 10, 1}, {true, 2, 15, 3, 16},
        {false, 0, 0, 12, 1}, {false, 9, 15, 21, 16},
    };
    for (const Case& c : cases) {
        // Seen from behind the viewer's right is -x; from the player's side it is +x.
        const float x = c.outside ? 5 - (c.col + 0.5f) : -5 + (c.col + 0.5f);
        const Vec3 target = world.Point({x, -(c.row + 0.5f), c.outside ? 1.0f : 0.0f});
        const Vec3 facing = c.outside ? out : out * -1.0f;
        const auto hit = collider.Raycast({target + facing, facing * -1.0f});
        ASSERT_TRUE(hit) << c.col << "," << c.row;
        EXPECT_EQ(hit->Tag, static_cast<uint16_t>(c.outside ? Face::Front : Face::Back));
        EXPECT_EQ(static_cast<int>(hit->TextureCoord.x * CAPE_TEXTURE_WIDTH), c.pixelX) << c.col << "," << c.row;
        EXPECT_EQ(CAPE_TEXTURE_HEIGHT - 1 - static_cast<int>(hit->TextureCoord.y * CAPE_TEXTURE_HEIGHT), c.pixelY) << c.col << "," << c.row;
    }
}
