// The skin model preview through the real view, ray cast and rasterizer.
#include "UiTestRuntime.h"
#include "app/skinmodel/DefaultSkins.h"
#include "app/skinmodel/SkinMaterials.h"
#include "app/skinmodel/SkinModelPreview.h"
#include "engine/core/Log.h"
#include "engine/render3d/MeshCollider.h"
#include "engine/render3d/Transform3d.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace app::SkinMaker;
using engine::GameObject;
using engine::Quaternion;
using engine::Vec2;
using engine::Vec3;
namespace r3d = engine::render3d;

namespace {

// A 540 x 960 canvas with the complete preview on it. Two frames run before a test uses the scene.
// The helpers ask the preview for its current model on each call, so they stay right after
// ShowModel.
struct PreviewScene : ui_test::UiRuntime {
    PreviewScene() : ui_test::UiRuntime(540, 960) {
        Parts = BuildSkinModelPreview(MakeCanvas());
        Frames(2);
    }
    SkinModelPreviewParts Parts;

    GameObject& Model() { return *Parts.preview->CurrentModel(); }
    GameObject& LayerObject(Layer l) {
        auto* r = l == Layer::Inner ? Parts.preview->InnerRenderer() : Parts.preview->OuterRenderer();
        return r->Owner();
    }
    // Leaves one layer to be hit. With both colliders on, a ray meant for an inner texel could end
    // on the larger outer box around it. The renderers are not touched. Call it after ShowModel,
    // because it acts on the model shown at that moment.
    void OnlyCollider(Layer l) {
        LayerObject(Layer::Inner).GetComponent<r3d::MeshCollider>()->SetEnabled(l == Layer::Inner);
        LayerObject(Layer::Outer).GetComponent<r3d::MeshCollider>()->SetEnabled(l == Layer::Outer);
    }
    /// Pixel of a w × h target that a world point lands on through `cam`.
    static Vec2 Project(const r3d::Camera& cam, Vec3 world, int w, int h) {
        // In camera space z is the distance ahead, so the point has to lie in front of the camera;
        // z = 0 would divide by zero.
        Vec3 v = r3d::WorldMatrix(cam.Owner()).AffineInverse().Point(world);
        // FieldOfView is the full vertical angle in degrees; pi / 360 halves it and turns it into
        // radians in one step, so 60 degrees gives tan(30 degrees), about 0.577.
        float t = std::tan(cam.FieldOfView() * 3.14159265f / 360.0f);
        float aspect = static_cast<float>(w) / h;
        // Dividing by the half extent of the view at that depth gives -1 to 1, which is then
        // mapped to 0 to w and 0 to h. A point on the camera's axis lands at (w / 2, h / 2), and y
        // grows upwards.
        return {(v.x / (v.z * t * aspect) + 1) / 2 * w, (v.y / (v.z * t) + 1) / 2 * h};
    }
    /// UI screen point of a world point in the 3D view.
    Vec2 ScreenOf(Vec3 world) {
        auto& mv = *Parts.modelView;
        Vec2 px = Project(*Parts.camera, world, mv.TargetWidth(), mv.TargetHeight());
        engine::ui::UiRect r = Parts.view->GetComponent<engine::ui::RectTransform>()->ScreenRect();
        // The render target and the view's rectangle may differ in size, so the pixel is scaled:
        // pixel 100 of a 400-wide target lies a quarter of the way across the rectangle.
        return {r.x + px.x * r.w / mv.TargetWidth(), r.y + px.y * r.h / mv.TargetHeight()};
    }
};

// Seen from outside: outward normal, the viewer's right and up.
struct Frame {
    Vec3 n, r, u;
};
// The model looks towards -z, so its own right side is at -x, and whoever looks at its back has -x
// on the right. For the top the viewer's up points to the model's back, for the bottom to its
// front; this decides which edge holds row 0.
Frame FrameOf(Face f) {
    switch (f) {
        case Face::Top: return {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}};
        case Face::Bottom: return {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}};
        case Face::Right: return {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}};
        case Face::Front: return {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}};
        case Face::Left: return {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
        case Face::Back: return {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}};
    }
    return {};
}
// The model turn that shows a face to the camera.
Quaternion TurnToShow(Face f) {
    switch (f) {
        case Face::Top: return Quaternion::AxisAngle(-90, {1, 0, 0});
        case Face::Bottom: return Quaternion::AxisAngle(90, {1, 0, 0});
        case Face::Right: return Quaternion::AxisAngle(-90, {0, 1, 0});
        case Face::Left: return Quaternion::AxisAngle(90, {0, 1, 0});
        case Face::Back: return Quaternion::AxisAngle(180, {0, 1, 0});
        case Face::Front: return Quaternion::Identity();
    }
    return {};
}
// The extent of a box along an axis. The axes in FrameOf have a single non-zero component, and the
// absolute value makes -x measure the same as +x.
float Along(Vec3 a, Vec3 v) { return std::fabs(a.x * v.x + a.y * v.y + a.z * v.z); }

/// Centre of texel (col, row) of a face, counted from the viewer's top-left, in mesh space.
Vec3 TexelCentre(BodyPart part, Face face, Layer layer, bool slim, int col, int row) {
    // The inner box supplies the texel counts, one mesh unit to a texel. The outer box is larger
    // but carries the same number of texels, so its own size cannot be used for counting.
    PartBox box = BoxOf(part, layer, slim), inner = BoxOf(part, Layer::Inner, slim);
    Vec3 c = (box.Min + box.Max) * 0.5f, half = (box.Max - box.Min) * 0.5f, texels = inner.Max - inner.Min;
    Frame fr = FrameOf(face);
    float hr = Along(fr.r, half), hu = Along(fr.u, half);
    // Size of one texel on this box. A box 9 units wide over 8 texels has texels of 9 / 8 = 1.125
    // units; on the inner layer the result is 1.
    float sr = 2 * hr / Along(fr.r, texels), su = 2 * hu / Along(fr.u, texels);
    // From the box's centre out to the face, then from its left edge to the right and from its top
    // edge down. On an inner face 8 units wide, column 1 lies at -4 + 1.5 = -2.5 from the middle.
    return c + fr.n.Scale(half) + fr.r * (-hr + (col + 0.5f) * sr) + fr.u * (hu - (row + 0.5f) * su);
}

struct Pixel {
    int x, y;  // top-down, as the layout is usually drawn
};
// One texel as the viewer counts it, with the skin pixel it must give for both templates and both
// layers.
struct PickCase {
    BodyPart part;
    Face face;
    int col, row;
    Pixel classicInner, classicOuter, slimInner, slimOuter;
};

using enum BodyPart;
using enum Face;
// Slim arms are 3 texels wide instead of 4, so the arm rows stay within columns 0 to 2, which both
// templates have. The narrower faces also shift those after them: the right arm's back starts at x
// 52 on classic and 51 on slim, so column 2 is 54 or 53.
const PickCase PICKS[] = {
    {Head, Front, 1, 1, {9, 9}, {41, 9}, {9, 9}, {41, 9}},
    {Head, Back, 1, 1, {25, 9}, {57, 9}, {25, 9}, {57, 9}},
    {Head, Right, 1, 1, {1, 9}, {33, 9}, {1, 9}, {33, 9}},
    {Head, Left, 1, 1, {17, 9}, {49, 9}, {17, 9}, {49, 9}},
    {Head, Top, 1, 1, {9, 1}, {41, 1}, {9, 1}, {41, 1}},
    {Head, Bottom, 1, 0, {17, 0}, {49, 0}, {17, 0}, {49, 0}},  // the front edge: the legs hide the rest from below
    {Body, Front, 1, 2, {21, 22}, {21, 38}, {21, 22}, {21, 38}},
    {Body, Back, 1, 2, {33, 22}, {33, 38}, {33, 22}, {33, 38}},
    {RightArm, Front, 0, 3, {44, 23}, {44, 39}, {44, 23}, {44, 39}},
    {RightArm, Right, 1, 3, {41, 23}, {41, 39}, {41, 23}, {41, 39}},
    {RightArm, Back, 2, 9, {54, 29}, {54, 45}, {53, 29}, {53, 45}},
    {RightArm, Top, 0, 0, {44, 16}, {44, 32}, {44, 16}, {44, 32}},
    {LeftArm, Front, 2, 1, {38, 53}, {54, 53}, {38, 53}, {54, 53}},
    {LeftArm, Left, 2, 5, {42, 57}, {58, 57}, {41, 57}, {57, 57}},
    {LeftArm, Top, 2, 3, {38, 51}, {54, 51}, {38, 51}, {54, 51}},
    {LeftArm, Bottom, 1, 2, {41, 50}, {57, 50}, {40, 50}, {56, 50}},
    {RightLeg, Front, 1, 10, {5, 30}, {5, 46}, {5, 30}, {5, 46}},
    {RightLeg, Right, 2, 4, {2, 24}, {2, 40}, {2, 24}, {2, 40}},
    {RightLeg, Bottom, 0, 0, {8, 16}, {8, 32}, {8, 16}, {8, 32}},
    {LeftLeg, Front, 2, 7, {22, 59}, {6, 59}, {22, 59}, {6, 59}},
    {LeftLeg, Back, 0, 11, {28, 63}, {12, 63}, {28, 63}, {12, 63}},
    {LeftLeg, Left, 3, 11, {27, 63}, {11, 63}, {27, 63}, {11, 63}},
};

}  // namespace

TEST(SkinModel, ScreenPointsPickThePartFaceAndPixelOfEveryBodyPartOnBothTemplates) {
    PreviewScene s;
    for (int templ : {0, 1}) {
        bool slim = templ == 1;
        s.Parts.preview->ShowModel(templ);
        for (Layer layer : {Layer::Inner, Layer::Outer}) {
            s.OnlyCollider(layer);
            for (const PickCase& c : PICKS) {
                s.Model().SetWorldRotation(TurnToShow(c.face));
                // Has to follow the turn: the matrix is read from the turned model, so the point
                // lies where the camera now sees the texel.
                Vec3 world = r3d::WorldMatrix(s.LayerObject(layer)).Point(TexelCentre(c.part, c.face, layer, slim, c.col, c.row));
                Vec2 screen = s.ScreenOf(world);
                std::string what = std::string(slim ? "slim " : "classic ") + FaceTagName(FaceTag(layer, c.part, c.face)) + " texel " +
                                   std::to_string(c.col) + "," + std::to_string(c.row);
                auto pick = PickSkin(*s.Parts.modelView, screen, 64, 64);
                // Ends the test on a miss, since the lines below dereference the pick.
                ASSERT_TRUE(pick) << what;
                // The raw mesh tag and the decoded place are checked separately, so an error in
                // either naming or decoding shows.
                EXPECT_EQ(pick->Hit.Collider->GetMesh()->TagName(pick->Hit.Tag), FaceTagName(FaceTag(layer, c.part, c.face))) << what;
                EXPECT_TRUE(pick->Place.layer == layer && pick->Place.part == c.part && pick->Place.face == c.face) << what;
                Pixel want = slim ? (layer == Layer::Inner ? c.slimInner : c.slimOuter) : (layer == Layer::Inner ? c.classicInner : c.classicOuter);
                EXPECT_EQ(pick->PixelX, want.x) << what;
                // The table counts rows from the top and PixelY counts from the bottom: row 9 is
                // PixelY 54.
                EXPECT_EQ(pick->PixelY, 63 - want.y) << what;
            }
        }
    }
}

TEST(SkinModel, FaceRectsTileTheLayoutWithoutOverlap) {
    for (bool slim : {false, true}) {
        // Holds the tag that claimed each texel, -1 while free, so a clash can name both faces.
        std::vector<int> owner(64 * 64, -1);
        for (int t = 0; t < FACE_TAG_COUNT; ++t) {
            // A tag is layer * 36 + part * 6 + face. Tag 43 splits into layer 1, part 1 and face
            // 1.
            auto layer = static_cast<Layer>(t / 36);
            auto part = static_cast<BodyPart>(t / 6 % 6);
            auto face = static_cast<Face>(t % 6);
            PixelRect r = FaceRect(part, face, layer, slim);
            // Must come before the fill below, which indexes owner with these coordinates
            // unchecked.
            ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= 64 && r.y + r.h <= 64) << FaceTagName(t);
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x) {
                    ASSERT_EQ(owner[y * 64 + x], -1) << FaceTagName(t) << " overlaps " << FaceTagName(owner[y * 64 + x]);
                    owner[y * 64 + x] = t;
                }
        }
    }
}

TEST(SkinModel, DraggingTurnsByMinusDistanceTimesSensitivityUnlessRotationIsForbidden) {
    PreviewScene s;
    RollingModel& rolling = *s.Parts.rollingModel;
    rolling.mouseSensitivity = 0.3f;
    auto& ev = s.Events();
    Vec2 c = s.Parts.view->GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
    ev.PointerDown(c);
    ev.PointerMove(c + Vec2{20, 0});  // past the drag threshold
    // The angles are read only now, so whatever the first 20 pixels did while the drag was being
    // recognised stays out of the sums. From here 100 pixels to the right must give -30 degrees,
    // and 50 up -15.
    float h0 = rolling.angleHorizontalSpeed, v0 = rolling.angleVerticalSpeed;
    ev.PointerMove(c + Vec2{120, 0});  // right by 100 pixels
    EXPECT_FLOAT_EQ(rolling.angleHorizontalSpeed - h0, -100 * 0.3f);
    EXPECT_FLOAT_EQ(rolling.angleVerticalSpeed, v0);
    ev.PointerMove(c + Vec2{120, 50});  // up by 50
    EXPECT_FLOAT_EQ(rolling.angleVerticalSpeed - v0, -50 * 0.3f);
    // The order of the factors matters, as quaternion products do not commute: start rotation,
    // then the horizontal turn about y, then the vertical one about -x.
    Quaternion expected = rolling.originQuaternionModel * Quaternion::AxisAngle(rolling.angleHorizontalSpeed, {0, 1, 0}) *
                          Quaternion::AxisAngle(rolling.angleVerticalSpeed, {-1, 0, 0});
    Quaternion got = s.Model().WorldRotation();
    EXPECT_NEAR(got.x, expected.x, 1e-5f);
    EXPECT_NEAR(got.y, expected.y, 1e-5f);
    EXPECT_NEAR(got.w, expected.w, 1e-5f);

    // While a stroke paints, drags leave the model still.
    rolling.SetCanRotateModel(false);
    ev.PointerMove(c + Vec2{300, 50});
    EXPECT_EQ(s.Model().WorldRotation(), got);
    ev.PointerUp(c + Vec2{300, 50});

    rolling.Close3DModel();
    // Closing puts the model back to no rotation and makes the roller let go of it, while the
    // preview still holds the model.
    EXPECT_EQ(s.Model().WorldRotation(), Quaternion::Identity());
    EXPECT_EQ(rolling.Model(), nullptr);
}

TEST(SkinModel, IconHasTheScreensSizeAndShowsBothLayersAtTheStartRotation) {
    PreviewScene s;
    ModelPreview& preview = *s.Parts.preview;
    engine::Ref<engine::Texture> skin = preview.Templates()[0].DefaultSkin;
    // Editing state: turned away, outer layer hidden.
    s.Model().SetWorldRotation(Quaternion::AxisAngle(150, {0, 1, 0}) * Quaternion::AxisAngle(40, {1, 0, 0}));
    // Gives the outer layer the hidden material, so the cap checked below can only show if
    // PrepareIcon puts a visible one back.
    auto hidden = MakeHiddenMaterial();
    hidden->SetMainTexture(skin);
    preview.OuterRenderer()->SetSharedMaterial(hidden);

    preview.PrepareIcon(skin);
    engine::Ref<engine::Texture> icon;
    // The callback stores into a local, and no frame runs before the check, so the picture has to
    // arrive during this call.
    s.Parts.iconCameraScreen->GetScreenshot([&](engine::Ref<engine::Texture> t) { icon = t; });
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->Width(), 540);
    EXPECT_EQ(icon->Height(), 960);
    EXPECT_FALSE(s.Parts.iconCamera->Owner().ActiveSelf());
    EXPECT_NEAR(s.Parts.rollingModel->angleHorizontalSpeed, 0, 0);  // the angles are not reset (they were 0)

    // The cap (outer layer, head front, top row) and an eye (inner layer, seen through
    // the overlay's clear pixels) both show, lit as a front face.
    auto iconColour = [&](Layer layer, int col, int row) {
        // Uses the model's rotation as it stands after the shot, so the sampled pixel matches the
        // picture only while the model keeps the pose it was photographed in.
        Vec3 world = r3d::WorldMatrix(s.LayerObject(layer)).Point(TexelCentre(Head, Front, layer, false, col, row));
        Vec2 px = PreviewScene::Project(*s.Parts.iconCamera, world, 540, 960);
        return icon->GetPixel(static_cast<int>(px.x), static_cast<int>(px.y));
    };
    auto skinColour = [&](Layer layer, int col, int row) {
        PixelRect r = FaceRect(Head, Front, layer, false);
        // Rows are counted from the top but GetPixel counts from the bottom: row 0 of the outer
        // head front is y 55.
        return skin->GetPixel(r.x + col, r.y + r.h - 1 - row);
    };
    for (auto [layer, col, row] : {std::tuple{Layer::Outer, 3, 0}, std::tuple{Layer::Inner, 1, 4}, std::tuple{Layer::Inner, 4, 6}}) {
        engine::Color want = skinColour(layer, col, row), got = iconColour(layer, col, row);
        // A clear texel would prove nothing about its layer, so the sample must be opaque in the
        // skin.
        ASSERT_GT(want.a, 0.5f);
        // Light scales the three channels alike, so the factor found from green must also explain
        // red and blue. A black green channel gives 0, which fails the range check.
        float lit = got.g > 0 ? got.g / want.g : 0;
        EXPECT_NEAR(lit, 0.91f, 0.02f) << static_cast<int>(layer) << " " << col << "," << row;
        EXPECT_NEAR(got.r, want.r * lit, 0.01f);
        EXPECT_NEAR(got.b, want.b * lit, 0.01f);
    }
    EXPECT_EQ(icon->GetPixel(5, 5).a, 0);  // the background stays clear
    engine::Texture::Destroy(icon);
}

TEST(SkinModel, ModelIsTenPercentLargerFromASafeAreaWidthOf1284) {
    EXPECT_FLOAT_EQ(SizeScaleForSafeAreaWidth(1283), 1.0f);
    EXPECT_FLOAT_EQ(SizeScaleForSafeAreaWidth(1284), 1.1f);
    ui_test::UiRuntime rt(1284, 2778);
    auto parts = BuildSkinModelPreview(rt.MakeCanvas());
    rt.Frames(1);
    // Switching the template after building shows that the scale also reaches a model shown later.
    parts.preview->ShowModel(1);
    EXPECT_FLOAT_EQ(parts.preview->CurrentModel()->LocalScale().x, MODEL_UNITS_PER_PIXEL * 1.1f);
}

TEST(SkinModel, PickerSwipesAndArrowsStepThroughTheTemplatesAndShowTheirModels) {
    PreviewScene s;
    TitleAutoSwipePickModels& picker = *s.Parts.picker;
    EXPECT_EQ(picker.titleText->GetText(), "Classic");
    picker.nextButton->Invoke();
    EXPECT_EQ(picker.currentActivePointTitle, 1);
    EXPECT_EQ(picker.titleText->GetText(), "Slim");
    EXPECT_EQ(s.Parts.preview->CurrentTemplate(), 1);
    // There are two templates, so the step after index 1 leads back to 0.
    picker.nextButton->Invoke();  // wraps round
    EXPECT_EQ(picker.currentActivePointTitle, 0);

    Vec2 c = picker.Owner().GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
    auto& ev = s.Events();
    ev.PointerDown(c);
    ev.PointerMove(c - Vec2{30, 0});
    // 120 pixels to the left count as a step forward, from 0 to 1.
    ev.PointerMove(c - Vec2{120, 0});  // a swipe to the left
    ev.PointerUp(c - Vec2{120, 0});
    EXPECT_EQ(picker.currentActivePointTitle, 1);
    ev.PointerDown(c);
    ev.PointerMove(c + Vec2{30, 0});  // too short
    ev.PointerUp(c + Vec2{30, 0});
    // With two templates a step in either direction would leave index 1, so this catches a short
    // drag taken as a swipe whichever way it went.
    EXPECT_EQ(picker.currentActivePointTitle, 1);
}

TEST(SkinModel, TemplateWithoutAReadableSkinIsRefusedWithAnError) {
    PreviewScene s;
    size_t before = s.Parts.preview->Templates().size();
    EXPECT_FALSE(s.Parts.preview->AddTemplate({"Broken", false, nullptr}));
    engine::Ref<engine::Texture> compressed = engine::Texture::Create(64, 64, engine::TextureFormat::ETC2_RGB);
    // Refused because block-compressed pixels cannot be read one by one like an RGBA skin's.
    EXPECT_FALSE(s.Parts.preview->AddTemplate({"Compressed", false, compressed}));
    // The test's own Ref turns false as well: a Ref notices that its texture was destroyed and
    // does not keep it alive.
    EXPECT_FALSE(compressed);  // destroyed, not leaked
    EXPECT_EQ(s.Parts.preview->Templates().size(), before);
}

TEST(SkinModel, DefaultSkinsAreOpaqueOnTheBodyAndPaintTheOverlayInPlaces) {
    for (DefaultSkin which : {DefaultSkin::Explorer, DefaultSkin::Gardener}) {
        engine::Ref<engine::Texture> t = GenerateDefaultSkin(which);
        // Gardener is laid out with slim arms and Explorer with classic ones; the wrong choice
        // would test texels that belong to no face.
        bool slim = which == DefaultSkin::Gardener;
        int outerOpaque = 0;
        for (int t2 = 0; t2 < FACE_TAG_COUNT; ++t2) {
            auto layer = static_cast<Layer>(t2 / 36);
            PixelRect r = FaceRect(static_cast<BodyPart>(t2 / 6 % 6), static_cast<Face>(t2 % 6), layer, slim);
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x) {
                    float a = t->GetPixel(x, y).a;
                    // The inner layer must be fully opaque at every texel, while on the outer
                    // layer anything above zero alpha counts as painted.
                    if (layer == Layer::Inner) ASSERT_EQ(a, 1.0f) << FaceTagName(t2);
                    else outerOpaque += a > 0;
                }
        }
        // Both bounds are exclusive, 41 to 599 painted texels: enough to see an overlay, yet most
        // of it left clear so the body shows through.
        EXPECT_GT(outerOpaque, 40);
        EXPECT_LT(outerOpaque, 600);
        EXPECT_EQ(t->Filter(), engine::FilterMode::Point);
        engine::Texture::Destroy(t);
    }
}
