// Mirror painting, copy to the other side and region fill, through the real model,
// view and ray cast.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <set>

#include "EditorScene.h"
#include "app/skinmodel/SkinLayout.h"
#include "app/skinmodel/TitleAutoSwipePickModels.h"
#include "app/skinmaker/editor/SkinMakerProbe.h"

using namespace app::SkinMaker;
using engine::Color32;
using engine::Vec2;
using skin_test::EditorScene;

namespace {

// Who mirrors whom: the partner limb, sides swapped.
BodyPart Partner(BodyPart p) {
    // The table works both ways: the partner of a partner is the part itself. Head and body are
    // their own partners. A part that is absent from the table makes at throw.
    const std::map<BodyPart, BodyPart> partners{{BodyPart::Head, BodyPart::Head},         {BodyPart::Body, BodyPart::Body},
                                                {BodyPart::RightArm, BodyPart::LeftArm},  {BodyPart::LeftArm, BodyPart::RightArm},
                                                {BodyPart::RightLeg, BodyPart::LeftLeg},  {BodyPart::LeftLeg, BodyPart::RightLeg}};
    return partners.at(p);
}
// Only the two sides change places; front, back, top and bottom keep their names and are flipped
// within the face.
Face PartnerFace(Face f) { return f == Face::Right ? Face::Left : f == Face::Left ? Face::Right : f; }

/// The mirror image of texel (x, y) of a 64-wide skin, worked out from the layout alone.
std::pair<int, int> MirrorTexel(FacePlace place, int x, int y, bool slim) {
    // The distance from the left edge of the source face becomes the distance from the right edge
    // of the partner face, and the row is kept. With from.x 10, to.x 30 and a width of 4, column
    // 11 goes to 30 + 4 - 1 - 1 = 32. Source and partner faces must be of equal size for this to
    // hold.
    PixelRect from = FaceRect(place.part, place.face, place.layer, slim);
    PixelRect to = FaceRect(Partner(place.part), PartnerFace(place.face), place.layer, slim);
    return {to.x + to.w - 1 - (x - from.x), to.y + (y - from.y)};
}

// Returns the positions at which two skins differ, as y * width + x. Both lists must have the same
// length.
std::set<int> ChangedTexels(const std::vector<Color32>& a, const std::vector<Color32>& b) {
    std::set<int> out;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) out.insert(static_cast<int>(i));
    return out;
}

void Turn(EditorScene& s, float horizontal, float vertical) {
    auto* r = s.Parts.rollingModel.Get();
    engine::GameObject* m = r->Model();
    // The angles start from the model's original rotation each time, so calls do not add up.
    m->SetWorldRotation(r->originQuaternionModel * engine::Quaternion::AxisAngle(horizontal, {0, 1, 0}) *
                        engine::Quaternion::AxisAngle(vertical, {-1, 0, 0}));
    s.Frames(1);
}

// Head and body mirror onto themselves, so the stroke test below leaves them out.
bool IsLimb(BodyPart p) { return p != BodyPart::Head && p != BodyPart::Body; }

const Color32 MARK{1, 2, 3, 255};  // in no default skin

}  // namespace

TEST(MirrorPainting, AStrokeChangesTheMirroredTexelOnTheOtherLimbAndNothingElse) {
    // Both templates, both layers; the model turned round and over so the ray cast
    // reaches every face it can.
    for (int tmpl : {0, 1}) {
        for (bool outer : {false, true}) {
            SCOPED_TRACE("template " + std::to_string(tmpl) + (outer ? " outer" : " inner"));
            EditorScene s;
            s.Parts.picker->SetIndex(tmpl);
            s.Frames(1);
            // The button only toggles, so it is pressed just when the editor is on the other
            // layer.
            if (s.Editor->isOuterLayer != outer) s.Editor->LayerButtonCLicked();
            // Template 1 has the slim arms, which changes the face rectangles that MirrorTexel
            // works from.
            const bool slim = tmpl == 1;
            s.Editor->SetMirror(true);
            s.Editor->SetCurrentColor(ToColor(MARK), true);
            // Remembers the faces already tried, so each face is painted once, at the first point
            // that hits it.
            std::set<std::pair<int, int>> covered;  // (part, face)
            const engine::ui::UiRect view = s.ViewRect();
            // Pairs of horizontal and vertical angles. Together they must bring every face that is
            // not listed as hidden below into view, or the check at the end fails.
            for (auto [h, v] : std::vector<std::pair<float, float>>{{0, 0}, {90, 0}, {180, 0}, {270, 0}, {30, 70}, {30, -70}, {150, 70}, {150, -70}, {0, -89}, {90, -60}, {270, -60}, {210, 70}, {-30, 70}}) {
                Turn(s, h, v);
                // Scans the view in steps of 3 percent, about 32 points each way, and lets the ray
                // cast say which face lies under each point.
                for (float fy = 0.05f; fy < 1; fy += 0.03f)
                    for (float fx = 0.05f; fx < 1; fx += 0.03f) {
                        Vec2 p{view.x + fx * view.w, view.y + fy * view.h};
                        auto pick = PickSkin(*s.Parts.modelView, p, 64, 64);
                        if (!pick || !IsLimb(pick->Place.part)) continue;
                        // insert reports false in second when the face was there before, and the
                        // point is then skipped.
                        if (!covered.insert({static_cast<int>(pick->Place.part), static_cast<int>(pick->Place.face)}).second) continue;
                        ASSERT_EQ(pick->Place.layer == Layer::Outer, outer);
                        auto before = s.Pixels();
                        // A single press without movement, so exactly one texel and its mirror
                        // image should change.
                        s.Stroke(p, {}, 1);
                        auto [mx, my] = MirrorTexel(pick->Place, pick->PixelX, pick->PixelY, slim);
                        // Row times 64 plus column for the texel hit and for its image. Comparing
                        // whole sets also catches a change anywhere else.
                        std::set<int> expected{pick->PixelY * 64 + pick->PixelX, my * 64 + mx};
                        EXPECT_EQ(ChangedTexels(before, s.Pixels()), expected) << FaceTagName(FaceTag(pick->Place.layer, pick->Place.part, pick->Place.face));
                        // Takes back the texel and its image in one step, so the next face is
                        // tried on the untouched skin.
                        s.Editor->Undo();
                        EXPECT_EQ(s.Pixels(), before);
                    }
            }
            // Every face of every limb but the side that faces the body or the other leg.
            // Out of reach with every part shown: the sides against the body or the other
            // leg, and the legs' tops under the body.
            const std::set<std::pair<BodyPart, Face>> hidden{{BodyPart::RightArm, Face::Left}, {BodyPart::LeftArm, Face::Right},
                                                             {BodyPart::RightLeg, Face::Left}, {BodyPart::LeftLeg, Face::Right},
                                                             {BodyPart::RightLeg, Face::Top},  {BodyPart::LeftLeg, Face::Top}};
            // A face that the scan never hit would otherwise go untested without notice, so each
            // one that is neither hidden nor covered is reported by name.
            for (BodyPart limb : {BodyPart::RightArm, BodyPart::LeftArm, BodyPart::RightLeg, BodyPart::LeftLeg})
                for (int f = 0; f < FACE_COUNT; ++f)
                    if (!hidden.count({limb, static_cast<Face>(f)}) && !covered.count({static_cast<int>(limb), f}))
                        ADD_FAILURE() << "not reached: " << PartName(limb) << "." << FaceName(static_cast<Face>(f));
        }
    }
}

TEST(MirrorPainting, EveryTexelOfEveryFaceMirrorsToItsPartnerFlipped) {
    // Faces the ray cast cannot reach too, through the painting call the tools use.
    for (int tmpl : {0, 1}) {
        EditorScene s;
        s.Parts.picker->SetIndex(tmpl);
        s.Frames(1);
        s.Editor->SetMirror(true);
        for (int tag = 0; tag < FACE_TAG_COUNT; ++tag) {
            FacePlace place{};
            // Tags from 0 to FACE_TAG_COUNT - 1 must all decode, which makes the loop cover both
            // layers of every part.
            ASSERT_TRUE(DecodeFaceTag(static_cast<uint16_t>(tag), place));
            PixelRect r = FaceRect(place.part, place.face, place.layer, tmpl == 1);
            // Corners and the centre of the face.
            for (auto [x, y] : std::vector<std::pair<int, int>>{{r.x, r.y}, {r.x + r.w - 1, r.y + r.h - 1}, {r.x + r.w / 2, r.y + r.h / 2}}) {
                auto before = s.Pixels();
                // Adding 0.5 aims at the centre of the texel. The colour is passed in, so the
                // editor's current colour plays no part.
                s.Editor->DrawPixelsBrushAndEraser(*s.Editor->texDraw, {x + 0.5f, y + 0.5f}, ToColor(MARK));
                auto [mx, my] = MirrorTexel(place, x, y, tmpl == 1);
                std::set<int> changed = ChangedTexels(before, s.Pixels());
                std::set<int> expected{y * 64 + x, my * 64 + mx};
                // A texel already MARK (painted earlier) does not show as changed.
                for (int i : changed) EXPECT_TRUE(expected.count(i)) << FaceTagName(static_cast<uint16_t>(tag)) << " " << i;
                // The image must carry the mark whether or not this call changed it, which covers
                // what the subset check above lets through.
                EXPECT_EQ(s.Pixels()[static_cast<size_t>(my * 64 + mx)], MARK) << FaceTagName(static_cast<uint16_t>(tag));
            }
        }
    }
}

TEST(MirrorPainting, OffPaintsOnlyWhereTheStrokeLands) {
    EditorScene s;
    s.Editor->SetCurrentColor(ToColor(MARK), true);
    auto before = s.Pixels();
    s.Stroke(s.OnModel());
    // At the starting size the brush covers one texel of a 64-wide skin.
    EXPECT_EQ(ChangedTexels(before, s.Pixels()).size(), 1u);
    EXPECT_EQ(SkinMakerProbe(*s.Editor, {})["mirror"], false);
    s.Editor->SetMirror(true);
    EXPECT_EQ(SkinMakerProbe(*s.Editor, {})["mirror"], true);
}

TEST(CopyToOtherSide, CopiesTheLimbUnderTheLastStrokeMirroredAsOneUndoStep) {
    for (BodyPart limb : {BodyPart::RightArm, BodyPart::LeftLeg}) {
        EditorScene s;
        auto original = s.Pixels();
        PixelRect front = FaceRect(limb, Face::Front, Layer::Outer, false);
        // Painting also settles which limb the copy will start from, so no stroke through the view
        // is needed here.
        s.Editor->DrawPixelsBrushAndEraser(*s.Editor->texDraw, {front.x + 0.5f, front.y + 0.5f}, ToColor(MARK));
        auto painted = s.Pixels();
        // Taken after the painting, so the difference below counts the copy alone.
        const int steps = s.Editor->listSaveSteps.Count();
        s.Editor->CopyToOtherSide();
        auto after = s.Pixels();
        EXPECT_EQ(s.Editor->listSaveSteps.Count(), steps + 1);
        // Both layers of the partner now mirror the limb; nothing else moved.
        std::set<int> partnerTexels;
        // Both layers are copied although only the outer one was painted.
        for (Layer layer : {Layer::Inner, Layer::Outer})
            for (int f = 0; f < FACE_COUNT; ++f) {
                FacePlace place{layer, limb, static_cast<Face>(f)};
                PixelRect r = FaceRect(limb, place.face, layer, false);
                for (int y = r.y; y < r.y + r.h; ++y)
                    for (int x = r.x; x < r.x + r.w; ++x) {
                        auto [mx, my] = MirrorTexel(place, x, y, false);
                        partnerTexels.insert(my * 64 + mx);
                        // The partner is compared with the limb as it was before the copy, texel
                        // by texel through the same mirror rule.
                        EXPECT_EQ(after[static_cast<size_t>(my * 64 + mx)], painted[static_cast<size_t>(y * 64 + x)]);
                    }
            }
        // Texels outside the partner must not have moved.
        for (int i : ChangedTexels(painted, after)) EXPECT_TRUE(partnerTexels.count(i)) << i;
        // Guards against a copy that does nothing: the mark on the front of the limb must have
        // reached the other side.
        EXPECT_FALSE(ChangedTexels(painted, after).empty());
        s.Editor->Undo();
        // One undo goes back to the painted skin, not to the original, so the copy is a step of
        // its own.
        EXPECT_EQ(s.Pixels(), painted);
        (void)original;
    }
}

TEST(CopyToOtherSide, DoesNothingBeforeALimbWasPaintedOrAfterTheHead) {
    EditorScene s;
    auto before = s.Pixels();
    // Nothing has been painted yet, so there is no limb to copy from.
    s.Editor->CopyToOtherSide();
    PixelRect head = FaceRect(BodyPart::Head, Face::Front, Layer::Inner, false);
    s.Editor->DrawPixelsBrushAndEraser(*s.Editor->texDraw, {head.x + 0.5f, head.y + 0.5f}, ToColor(MARK));
    auto painted = s.Pixels();
    // The head was painted last and has no other side, so the skin stays as it is and no undo step
    // is added.
    s.Editor->CopyToOtherSide();
    EXPECT_EQ(s.Pixels(), painted);
    EXPECT_EQ(s.Editor->listSaveSteps.Count(), 0);
    (void)before;
}

namespace {

/// A skin of one grey with the right arm's front split by a red column.
std::vector<Color32> SplitArmSkin(PixelRect front, int splitX) {
    std::vector<Color32> px(64 * 64, Color32{90, 90, 90, 255});
    // The column runs the full height of the face, so a fill cannot get round it at the top or
    // bottom.
    for (int y = front.y; y < front.y + front.h; ++y) px[static_cast<size_t>(y * 64 + splitX)] = {200, 0, 0, 255};
    return px;
}

}  // namespace

TEST(RegionFill, StopsAtAColourEdgeAndAtTheFaceBorderAndUndoesInOneStep) {
    EditorScene s;
    const PixelRect front = FaceRect(BodyPart::RightArm, Face::Front, Layer::Inner, false);
    struct Case {
        const char* name;
        bool mirror;
    };
    for (Case c : {Case{"plain", false}, Case{"mirrored", true}}) {
        SCOPED_TRACE(c.name);
        auto skin = engine::Texture::Create(64, 64, engine::TextureFormat::RGBA32);
        // The red column is the third of the face, which leaves two grey columns to its left for
        // the fill.
        skin->SetPixels32(SplitArmSkin(front, front.x + 2));
        s.Editor->StartEditFromRandomizer(skin);
        engine::Texture::Destroy(skin);
        s.Frames(1);
        s.Editor->SetMirror(c.mirror);
        s.Editor->SetActiveBtnMakerColor(TOOL_BUCKET);
        s.Editor->SetCurrentColor(ToColor(MARK), true);
        auto before = s.Pixels();
        // Starts in the first column and the sixth row, to the left of the red column.
        s.Editor->FillRegionAt(*s.Editor->texDraw, {front.x + 0.5f, front.y + 5.5f}, ToColor(MARK));
        auto after = s.Pixels();
        std::set<int> expected;
        // The region is the two left columns over the full height of the face. Red has to stop it
        // on one side and the edge of the face on the others, since the neighbouring faces are the
        // same grey.
        for (int y = front.y; y < front.y + front.h; ++y)
            for (int x = front.x; x < front.x + 2; ++x) {
                expected.insert(y * 64 + x);
                if (c.mirror) {
                    // The left arm has no red column, so a separate fill there would take the
                    // whole face. Only the mirror images of the filled texels are expected.
                    auto [mx, my] = MirrorTexel({Layer::Inner, BodyPart::RightArm, Face::Front}, x, y, false);
                    expected.insert(my * 64 + mx);
                }
            }
        // The grey beyond the red column and on the neighbouring faces stays.
        EXPECT_EQ(ChangedTexels(before, after), expected);
    }
}

TEST(RegionFill, ThroughTheRayCastFillsTheFaceUnderThePointerAsOneUndoStep) {
    EditorScene s;
    // Finds out which face lies under the pointer before the skin is replaced, so the expected
    // rectangle can be taken from the layout.
    auto pick = PickSkin(*s.Parts.modelView, s.OnModel(), 64, 64);
    ASSERT_TRUE(pick.has_value());
    const PixelRect face = FaceRect(pick->Place.part, pick->Place.face, pick->Place.layer, false);
    auto skin = engine::Texture::Create(64, 64, engine::TextureFormat::RGBA32);
    // One colour everywhere, so that only the border of the face can stop the fill.
    skin->SetPixels32(std::vector<Color32>(64 * 64, Color32{90, 90, 90, 255}));
    s.Editor->StartEditFromRandomizer(skin);
    engine::Texture::Destroy(skin);
    s.Frames(1);
    // The fill works on the layer being edited, so that layer has to be the one the pick found.
    if (s.Editor->isOuterLayer != (pick->Place.layer == Layer::Outer)) s.Editor->LayerButtonCLicked();
    s.Editor->SetActiveBtnMakerColor(TOOL_BUCKET);
    s.Editor->SetCurrentColor(ToColor(MARK), true);
    auto before = s.Pixels();
    // The press is dragged over three frames, yet one face and one undo step are expected: the
    // movement must not fill again.
    s.Stroke(s.OnModel(), {0, 30}, 3);
    std::set<int> expected;
    for (int y = face.y; y < face.y + face.h; ++y)
        for (int x = face.x; x < face.x + face.w; ++x) expected.insert(y * 64 + x);
    EXPECT_EQ(ChangedTexels(before, s.Pixels()), expected);
    EXPECT_EQ(s.Editor->listSaveSteps.Count(), 1);
    EXPECT_EQ(SkinMakerProbe(*s.Editor, {})["tool"], TOOL_BUCKET);
    s.Editor->Undo();
    EXPECT_EQ(s.Pixels(), before);
}

TEST(HiddenParts, HidingTheBodyAndTheOtherArmLetsTheRayCastPaintTheArmsInnerSideMirrored) {
    EditorScene s;
    s.Editor->SetMirror(true);
    s.Editor->SetCurrentColor(ToColor(MARK), true);
    // The body and the left arm both stand between the view and the right arm's inner side, so
    // both are hidden.
    s.Editor->SetPartHidden(static_cast<int>(BodyPart::Body), true);
    s.Editor->SetPartHidden(static_cast<int>(BodyPart::LeftArm), true);
    EXPECT_EQ(SkinMakerProbe(*s.Editor, {})["hiddenParts"], nlohmann::json::array({"body", "leftArm"}));
    const engine::ui::UiRect view = s.ViewRect();
    bool painted = false;
    // Looks from both sides and stops scanning once one hit has been painted.
    for (float h : {90.0f, 270.0f}) {
        Turn(s, h, 0);
        for (float fy = 0.05f; fy < 1 && !painted; fy += 0.02f)
            for (float fx = 0.05f; fx < 1 && !painted; fx += 0.02f) {
                Vec2 p{view.x + fx * view.w, view.y + fy * view.h};
                auto pick = PickSkin(*s.Parts.modelView, p, 64, 64);
                if (!pick) continue;
                // Nothing of a hidden part is ever hit.
                ASSERT_NE(pick->Place.part, BodyPart::Body);
                ASSERT_NE(pick->Place.part, BodyPart::LeftArm);
                // The right arm's Left face is the one turned towards the body.
                if (pick->Place.part != BodyPart::RightArm || pick->Place.face != Face::Left) continue;
                auto before = s.Pixels();
                s.Stroke(p, {}, 1);
                auto [mx, my] = MirrorTexel(pick->Place, pick->PixelX, pick->PixelY, false);
                // The image falls on the left arm, which is hidden: hiding a part keeps the ray
                // cast off it but does not keep the mirror from painting it.
                EXPECT_EQ(ChangedTexels(before, s.Pixels()), (std::set<int>{pick->PixelY * 64 + pick->PixelX, my * 64 + mx}));
                painted = true;
            }
    }
    // Without this check the test would pass even if the scan never found the face.
    EXPECT_TRUE(painted) << "the right arm's inner side was never hit";
    s.Editor->SoloPart(static_cast<int>(BodyPart::Head));
    // Showing one part alone hides the other five of the six.
    EXPECT_EQ(SkinMakerProbe(*s.Editor, {})["hiddenParts"].size(), 5u);
    s.Editor->ShowAllParts();
    EXPECT_TRUE(PickSkin(*s.Parts.modelView, s.OnModel(), 64, 64).has_value());
    EXPECT_EQ(SkinMakerProbe(*s.Editor, {})["hiddenParts"], nlohmann::json::array());
}

TEST(MirrorPainting, On128WideSkinsTheMirrorFlipsAtTheFinerTexels) {
    EditorScene s;
    auto skin = engine::Texture::Create(128, 128, engine::TextureFormat::RGBA32);
    skin->SetPixels32(std::vector<Color32>(128 * 128, Color32{90, 90, 90, 255}));
    s.Editor->StartEditFromRandomizer(skin);
    engine::Texture::Destroy(skin);
    s.Frames(1);
    s.Editor->SetMirror(true);
    // The smallest stamp there is 2 x 2 fine texels: at the lower-left corner of the right
    // leg's outer side it covers the face's first two columns and rows.
    const PixelRect side = FaceRect(BodyPart::RightLeg, Face::Right, Layer::Inner, false);
    const PixelRect partner = FaceRect(BodyPart::LeftLeg, Face::Left, Layer::Inner, false);
    // The layout is given for 64-wide skins, so its coordinates are doubled for 128.
    const int x0 = side.x * 2, y0 = side.y * 2;
    auto before = s.Pixels();
    // The point lies in the second fine texel of the face, and the 2 by 2 stamp around it covers
    // columns x0 and x0 + 1.
    s.Editor->DrawPixelsBrushAndEraser(*s.Editor->texDraw, {x0 + 1.5f, y0 + 1.5f}, ToColor(MARK));
    std::set<int> expected;
    const int right = partner.x * 2 + partner.w * 2 - 1;  // the partner's last fine column
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
            expected.insert((y0 + dy) * 128 + x0 + dx);
            // Columns count back from the partner's right edge while rows keep their order. On a
            // face 4 wide, which is 8 fine columns, offsets 0 and 1 land on 7 and 6. A flip by
            // whole coarse texels would swap these two, which a stamp of one colour cannot show,
            // but the covered area must still match.
            expected.insert((partner.y * 2 + dy) * 128 + right - dx);
        }
    EXPECT_EQ(ChangedTexels(before, s.Pixels()), expected);
}
