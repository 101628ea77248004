#include <gtest/gtest.h>

#include "Scene3d.h"
#include "engine/render3d/Physics.h"

using namespace r3d_test;

namespace {

Ray Through(Scene3d& s, float px, float py) { return s.Cam.ScreenPointToRay({px, py}, SIDE, SIDE); }

}  // namespace

TEST(Raycast, ReportsTheTextureCoordinateAndTriangleOfTheNearestFrontFace) {
    Scene3d s;
    s.Add("far", Quad(0, 0, 8, 8, 4), Unlit(nullptr), true);
    s.Add("near", Quad(2, 2, 6, 6, 2), Unlit(nullptr), true);
    struct Case {
        float px, py;
        const char* object;
        float u, v;
    } cases[] = {
        {3, 5, "near", 0.25f, 0.75f},   // upper-left part of the near quad
        {5.5f, 2.5f, "near", 0.875f, 0.125f},
        {1, 1, "far", 0.125f, 0.125f},  // beside the near quad
        {7, 4, "far", 0.875f, 0.5f},
    };
    for (const Case& c : cases) {
        auto hit = Raycast(s.World, Through(s, c.px, c.py));
        ASSERT_TRUE(hit) << c.px << "," << c.py;
        EXPECT_EQ(hit->Object->Name(), c.object);
        EXPECT_NEAR(hit->TextureCoord.x, c.u, 1e-4f);
        EXPECT_NEAR(hit->TextureCoord.y, c.v, 1e-4f);
    }
    auto hit = Raycast(s.World, Through(s, 3, 5));
    EXPECT_NEAR(hit->Distance, Vec3(At(3, 5, 2)).Length() - Through(s, 3, 5).Origin.Length(), 1e-3f);
    EXPECT_EQ(hit->Triangle, 0);  // the upper-left half of the quad
    EXPECT_EQ(Raycast(s.World, Through(s, 5.5f, 2.5f))->Triangle, 1);
}

TEST(Raycast, MissesBackFacesDisabledCollidersAndInactiveObjects) {
    Scene3d s;
    s.Add("back", Quad(0, 0, 8, 8, 2, /*flip*/ true), Unlit(nullptr), true);
    EXPECT_FALSE(Raycast(s.World, Through(s, 4, 4)));

    MeshRenderer& front = s.Add("front", Quad(0, 0, 8, 8, 3), Unlit(nullptr), true);
    EXPECT_TRUE(Raycast(s.World, Through(s, 4, 4)));
    front.Owner().GetComponent<MeshCollider>()->SetEnabled(false);
    EXPECT_FALSE(Raycast(s.World, Through(s, 4, 4)));
    front.Owner().GetComponent<MeshCollider>()->SetEnabled(true);
    front.Owner().SetActive(false);
    EXPECT_FALSE(Raycast(s.World, Through(s, 4, 4)));
}

TEST(Raycast, FollowsTheTransformsOfCameraAndCollider) {
    Scene3d s;
    // A quad at the origin facing −z, seen from a camera that is turned and moved
    // inside a scaled, shifted parent: the shared parent must not matter.
    s.World.SetLocalPosition({100, -40, 7});
    s.World.SetLocalScale({3, 3, 1});
    auto mesh = std::make_shared<Mesh>();
    Vec3 c[4] = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    Vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh->AddQuad(c, uv, 0);
    MeshRenderer& r = s.Add("quad", mesh, Unlit(nullptr), true);
    r.Owner().SetLocalRotation(Quaternion::AxisAngle(90, {0, 1, 0}));  // now it faces −x
    s.CameraObject.SetLocalPosition({-5, 0, 0});
    s.CameraObject.SetLocalRotation(Quaternion::AxisAngle(90, {0, 1, 0}));  // looks along +x
    auto hit = Raycast(s.World, Through(s, 4, 4));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->TextureCoord.x, 0.5f, 1e-4f);
    EXPECT_NEAR(hit->TextureCoord.y, 0.5f, 1e-4f);
    // The rendered centre pixel shows the quad too.
    s.Cam.Render(s.Target);
    EXPECT_EQ(s.Target.Pixel(4, 4).a, 255);
}
