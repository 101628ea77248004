#include <gtest/gtest.h>

#include "Scene3d.h"
#include "UiTestRuntime.h"
#include "engine/render3d/ModelView.h"
#include "engine/ui/RawImage.h"

using namespace r3d_test;

namespace {

struct ViewScene : ui_test::UiRuntime {
    ViewScene() : ui_test::UiRuntime(200, 400) {}
    GameObject& Canvas = MakeCanvas();
    GameObject& View = [this]() -> GameObject& {
        GameObject& v = ui::CreateUiObject(Canvas, "View");
        Rect(v).SetSizeDelta({80, 40});
        v.AddComponent<ui::RawImage>();
        return v;
    }();
    GameObject& CameraObject = View.CreateChild("Camera");
    Camera& Cam = CameraObject.AddComponent<Camera>();
    ModelView& Model = [this]() -> ModelView& {
        auto& m = View.AddComponent<ModelView>();
        m.SetCamera(&Cam);
        Cam.SetFieldOfView(90);
        return m;
    }();
};

}  // namespace

TEST(ModelView, RendersAtTheRawImagesPixelSizeAndOnlyWhenSomethingChanged) {
    ViewScene s;
    GameObject& quad = s.View.CreateChild("Quad");
    auto& r = quad.AddComponent<MeshRenderer>();
    r.SetMesh(Quad(0, 0, 8, 8, 1));
    Ref<Texture> tex = Tex(1, 1, {RED});
    r.SetSharedMaterial(Unlit(tex));
    s.Frames(2);
    EXPECT_EQ(s.Model.RenderCount(), 1);
    EXPECT_EQ(s.Model.TargetWidth(), 80);
    EXPECT_EQ(s.Model.TargetHeight(), 40);
    EXPECT_EQ(s.View.GetComponent<ui::RawImage>()->GetTexture(), s.Model.ViewTexture());
    s.Frames(3);
    EXPECT_EQ(s.Model.RenderCount(), 1);

    tex->SetPixel(0, 0, Color(0, 1, 0, 1));
    tex->Apply();
    s.Frames(1);
    EXPECT_EQ(s.Model.RenderCount(), 2);
    EXPECT_EQ(s.Model.ViewTexture()->GetPixel(40, 20), Color(0, 1, 0, 1));

    quad.SetLocalRotation(Quaternion::AxisAngle(10, {0, 1, 0}));
    s.Frames(1);
    EXPECT_EQ(s.Model.RenderCount(), 3);
    r.GetMaterial().SetTint({1, 1, 1, 0.5f});
    s.Frames(1);
    EXPECT_EQ(s.Model.RenderCount(), 4);
    ui_test::UiRuntime::Rect(s.View).SetSizeDelta({60, 40});
    s.Frames(2);
    EXPECT_EQ(s.Model.TargetWidth(), 60);
    Texture::Destroy(tex);
}

TEST(ModelView, ScreenPointsMapThroughTheRawImageIntoCameraRays) {
    ViewScene s;
    GameObject& quad = s.View.CreateChild("Quad");
    auto mesh = Quad(0, 0, 8, 8, 1);  // fills the view
    quad.AddComponent<MeshRenderer>().SetMesh(mesh);
    quad.AddComponent<MeshCollider>().SetMesh(mesh);
    ui_test::UiRuntime::Rect(s.View).SetSizeDelta({40, 40});
    s.Frames(1);
    // The view is 40 × 40, centred on the 200 × 400 screen: x 80..120, y 180..220.
    auto hit = s.Model.Raycast({85, 190});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->TextureCoord.x, 0.125f, 1e-3f);
    EXPECT_NEAR(hit->TextureCoord.y, 0.25f, 1e-3f);
    EXPECT_FALSE(s.Model.Raycast({75, 190}));  // beside the view
}
