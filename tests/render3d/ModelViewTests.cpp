/*
 * Checks a 3D view shown inside a UI image: when it renders again, and how screen points travel
 * back through the image to the meshes. Each test builds a ViewScene, adds a quad under the view
 * and runs frames so that layout and rendering take place. Picking is tested twice, by direct ray
 * casts and through the JSON automation command.
 */
#include <gtest/gtest.h>

#include "Scene3d.h"
#include "UiTestRuntime.h"
#include "engine/host/AutomationDriver.h"
#include "engine/render3d/ModelView.h"
#include "engine/render3d/Render3dAutomation.h"
#include "engine/ui/RawImage.h"

using namespace r3d_test;

namespace {

// Members are initialised in declaration order, and each builds on the ones before it: the view
// needs the canvas, and the model needs the view and its camera.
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
        // Quad() computes its corners for a 90° camera, so this angle makes its pixel coordinates
        // fit a square view.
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
    // Two frames but one render: the second frame found nothing changed.
    EXPECT_EQ(s.Model.RenderCount(), 1);
    EXPECT_EQ(s.Model.TargetWidth(), 80);
    EXPECT_EQ(s.Model.TargetHeight(), 40);
    EXPECT_EQ(s.View.GetComponent<ui::RawImage>()->GetTexture(), s.Model.ViewTexture());
    s.Frames(3);
    EXPECT_EQ(s.Model.RenderCount(), 1);

    // Only the texture's content changes here; mesh, material and transforms stay as they were,
    // yet the view must render again.
    tex->SetPixel(0, 0, Color(0, 1, 0, 1));
    tex->Apply();
    s.Frames(1);
    EXPECT_EQ(s.Model.RenderCount(), 2);
    // The middle of the 80 × 40 target looks straight along the camera axis, so it shows the quad.
    EXPECT_EQ(s.Model.ViewTexture()->GetPixel(40, 20), Color(0, 1, 0, 1));

    quad.SetLocalRotation(Quaternion::AxisAngle(10, {0, 1, 0}));
    s.Frames(1);
    EXPECT_EQ(s.Model.RenderCount(), 3);
    ui_test::UiRuntime::Rect(s.View).SetAnchoredPosition({30, -20});  // the whole stage moves: same picture
    s.Frames(2);
    EXPECT_EQ(s.Model.RenderCount(), 3);
    r.GetMaterial().SetTint({1, 1, 1, 0.5f});
    s.Frames(1);
    EXPECT_EQ(s.Model.RenderCount(), 4);
    ui_test::UiRuntime::Rect(s.View).SetSizeDelta({60, 40});
    s.Frames(2);
    EXPECT_EQ(s.Model.TargetWidth(), 60);
    // This scene does not take over textures, so the test destroys its own.
    Texture::Destroy(tex);
}

TEST(ModelView, ScreenPointsMapThroughTheRawImageIntoCameraRays) {
    ViewScene s;
    GameObject& quad = s.View.CreateChild("Quad");
    auto mesh = Quad(0, 0, 8, 8, 1);  // fills the view
    quad.AddComponent<MeshRenderer>().SetMesh(mesh);
    quad.AddComponent<MeshCollider>().SetMesh(mesh);
    // A square view makes the quad, which spans the whole 90° field, fill it edge to edge, so
    // texture coordinates follow directly from screen positions.
    ui_test::UiRuntime::Rect(s.View).SetSizeDelta({40, 40});
    s.Frames(1);
    // The view is 40 × 40, centred on the 200 × 400 screen: x 80..120, y 180..220.
    auto hit = s.Model.Raycast({85, 190});
    ASSERT_TRUE(hit);
    // x = 85 is 5 of 40 pixels from the left edge, 5/40 = 0.125; y = 190 is 10 of 40 from the
    // bottom, 10/40 = 0.25.
    EXPECT_NEAR(hit->TextureCoord.x, 0.125f, 1e-3f);
    EXPECT_NEAR(hit->TextureCoord.y, 0.25f, 1e-3f);
    EXPECT_FALSE(s.Model.Raycast({75, 190}));  // beside the view
}

TEST(ModelView, PickCommandAnswersTheObjectTagAndTexturePixelUnderAScreenPoint) {
    ViewScene s;
    ui_test::UiRuntime::Rect(s.View).SetSizeDelta({40, 40});
    GameObject& quad = s.View.CreateChild("Quad");
    auto mesh = Quad(0, 0, 8, 8, 1);
    // Quad() passes 0 as the last argument of AddQuad, and the pick is expected to answer entry 0
    // of this list.
    mesh->TagNames = {"face"};
    quad.AddComponent<MeshRenderer>().SetMesh(mesh);
    Ref<Texture> tex = Tex(16, 16, std::vector<Color32>(256, RED));
    quad.GetComponent<MeshRenderer>()->SetSharedMaterial(Unlit(tex));
    quad.AddComponent<MeshCollider>().SetMesh(mesh);
    s.Frames(1);
    AutomationDriver driver(*s.Runtime, *s.Host);
    RegisterRender3dAutomation(driver);
    // Commands go straight into the driver as text lines; a reply that is not JSON would throw and
    // fail the test.
    auto ask = [&](const std::string& line) { return nlohmann::json::parse(driver.HandleLine(line)); };

    auto a = ask(R"({"cmd":"pick","x":85,"y":190})");
    EXPECT_EQ(a["ok"], true);
    EXPECT_EQ(a["hit"], true);
    EXPECT_EQ(a["view"], "Canvas/View");
    EXPECT_EQ(a["object"], "Canvas/View/Quad");
    EXPECT_EQ(a["tag"], "face");
    // The coordinates (0.125, 0.25) on a 16 × 16 texture give texel (0.125 · 16, 0.25 · 16) = (2,
    // 4).
    EXPECT_EQ(a["pixel"], nlohmann::json::array({2, 4}));
    EXPECT_NEAR(a["u"].get<float>(), 0.125f, 1e-3f);

    EXPECT_EQ(ask(R"({"cmd":"pick","x":10,"y":10})")["hit"], false);  // no view there
    // With its collider off the quad is still drawn but cannot be picked. The reply still names
    // the view, which tells a miss inside a view from a point outside it.
    quad.GetComponent<MeshCollider>()->SetEnabled(false);
    auto miss = ask(R"({"cmd":"pick","x":85,"y":190})");
    EXPECT_EQ(miss["hit"], false);
    EXPECT_EQ(miss["view"], "Canvas/View");
    // A malformed request, with text for x and no y, must be reported as an error, not as a miss.
    EXPECT_EQ(ask(R"({"cmd":"pick","x":"left"})")["ok"], false);
    Texture::Destroy(tex);
}
