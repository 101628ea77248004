// The undo list, the stamp sizes and clipping, and the palette's colour rules.
#include <gtest/gtest.h>

#include "app/skinmaker/editor/SaveSteps.h"
#include "app/skinmaker/editor/SkinColor.h"
#include "app/skinmaker/editor/SkinStamp.h"

using namespace app::SkinMaker;

namespace {
// The picture's number sits in the red byte of its single pixel, so IdOf can tell which step came
// back.
SaveStep Picture(uint8_t id) { return {engine::Color::White(), {engine::Color32{id, 0, 0, 255}}, 3}; }
// A null step reads as 255, a number no test uses, so a missing step fails its comparison instead
// of being dereferenced.
uint8_t IdOf(const SaveStep* s) { return s ? s->pixels[0].r : 255; }
}  // namespace

TEST(SaveSteps, ElevenStrokesThenTenUndosEndOnThePictureAfterTheFirstStroke) {
    SaveSteps steps;
    // Picture k is on screen after stroke k; stroke k records picture k - 1.
    for (uint8_t k = 1; k <= 11; ++k) steps.AddSaveStep(Picture(k - 1));
    // Pictures 0 to 10 went in, eleven steps, and ten remain: picture 0 has dropped off the old
    // end.
    EXPECT_EQ(steps.Count(), 10);
    int undos = 0;
    const SaveStep* last = nullptr;
    while (steps.UndoEnabled()) {
        last = steps.Undo(Picture(11));
        ++undos;
    }
    EXPECT_EQ(undos, 10);
    EXPECT_EQ(IdOf(last), 1);
    // One step more than before the undos: the screen picture handed to Undo, 11, is kept once as
    // the end that redo walks to.
    EXPECT_EQ(steps.Count(), 11);
    EXPECT_TRUE(steps.RedoEnabled());
    // Redo walks forward to the newest picture, then stops.
    const SaveStep* r = nullptr;
    while (steps.RedoEnabled()) r = steps.Redo();
    EXPECT_EQ(IdOf(r), 11);
    EXPECT_EQ(steps.Redo(), nullptr);
}

TEST(SaveSteps, ANewStrokeAfterUndoDropsRedoAndTheUndoneStrokes) {
    SaveSteps steps;
    for (uint8_t k = 1; k <= 3; ++k) steps.AddSaveStep(Picture(k - 1));
    EXPECT_EQ(IdOf(steps.Undo(Picture(3))), 2);
    EXPECT_EQ(IdOf(steps.Undo(Picture(3))), 1);
    steps.AddSaveStep(Picture(1));  // a stroke on picture 1
    EXPECT_FALSE(steps.RedoEnabled());
    EXPECT_EQ(steps.Count(), 2);  // pictures 0 and 1: 2 and 3 are gone
    EXPECT_EQ(IdOf(steps.Undo(Picture(9))), 1);
    EXPECT_EQ(IdOf(steps.Undo(Picture(9))), 0);
    EXPECT_FALSE(steps.UndoEnabled());
    EXPECT_EQ(steps.Undo(Picture(9)), nullptr);
}

TEST(SkinStamp, SidesFollowTheWidthAndTheSizeIndex) {
    // The rows follow one rule: index 0 gives 1 and index n gives 2n, times width / 64, so 128
    // wide at index 3 gives 6 * 2 = 12. Widths below 64 count as 64, and indexes outside 0 to 4
    // act as index 0. At 1024 wide, index 4 would reach 128 but stops at 64.
    struct Case {
        int width, index, side;
    } cases[] = {{64, 0, 1}, {64, 1, 2}, {64, 2, 4}, {64, 3, 6}, {64, 4, 8}, {128, 0, 2}, {128, 1, 4}, {128, 2, 8},
                 {128, 3, 12}, {128, 4, 16}, {32, 0, 1}, {32, 4, 8}, {16, 2, 4}, {64, 5, 1}, {64, -1, 1}, {1024, 4, 64}};
    for (const auto& c : cases) EXPECT_EQ(StampSide(c.width, c.index), c.side) << c.width << " wide, size " << c.index;
}

TEST(SkinStamp, StampsAreCentredAndClippedToTheTexture) {
    auto tex = engine::Texture::Create(64, 64, engine::TextureFormat::RGBA32);
    const engine::Color red{1, 0, 0, 1};
    // The centre is floored before half the side comes off: 10.7 gives 10 - 2 = 8, and 20.2 gives
    // 20 - 2 = 18.
    PixelRect r = DrawStamp(*tex, {10.7f, 20.2f}, 2, red);  // side 4: from (8, 18)
    EXPECT_EQ(r.x, 8);
    EXPECT_EQ(r.y, 18);
    EXPECT_EQ(r.w, 4);
    EXPECT_EQ(tex->GetPixel(8, 18), red);
    EXPECT_EQ(tex->GetPixel(11, 21), red);
    EXPECT_EQ(tex->GetPixel(12, 21).a, 0);
    // At the corner the square is cut, not refused.
    r = DrawStamp(*tex, {0.5f, 63.9f}, 4, red);  // side 8: from (-4, 59)
    // Unclipped, the square spans x -4 to 3 and y 59 to 66; inside the texture that leaves 4
    // columns and 5 rows.
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 59);
    EXPECT_EQ(r.w, 4);
    EXPECT_EQ(r.h, 5);
    EXPECT_EQ(tex->GetPixel(0, 63), red);
    EXPECT_EQ(tex->GetPixel(3, 59), red);
    EXPECT_EQ(StampRect({-20, -20}, 8, 64, 64).w, 0);
    engine::Texture::Destroy(tex);
}

TEST(SkinColor, PaletteEdgesAndBrightnessZeroGiveBlack) {
    const engine::Color hue{1, 0.5f, 0, 1};
    const engine::Vec2 size{200, 100};
    engine::Color right = PaletteColorAt(hue, {200, 100}, size);
    EXPECT_FLOAT_EQ(right.r, 1);
    EXPECT_FLOAT_EQ(right.g, 0.5f);
    engine::Color left = PaletteColorAt(hue, {-10, 100}, size);  // x held to the left edge
    // Red falls from 1 and blue rises from 0 until they meet at 0.5, so the left edge fades to a
    // middle value, not to white.
    EXPECT_FLOAT_EQ(left.r, 0.5f);
    EXPECT_FLOAT_EQ(left.b, 0.5f);
    EXPECT_EQ(PaletteColorAt(hue, {120, 0}, size), engine::Color::Black());
    for (float h : {0.0f, 0.3f, 0.8f}) EXPECT_EQ(HsvToRgb({h, 1, 0}), engine::Color::Black());
    // Half of 255 is 127.5, which rounds up to 128 (80 in hex); the alpha of 0.2 leaves no trace
    // in the text.
    EXPECT_EQ(HexOf({1, 0.5f, 0, 0.2f}), "FF8000");
    Hsv hsv = RgbToHsv({0, 0, 1, 1});
    EXPECT_FLOAT_EQ(hsv.h, 2.0f / 3);
    EXPECT_EQ(ToColor32(HsvToRgb(hsv)), (engine::Color32{0, 0, 255, 255}));
}
