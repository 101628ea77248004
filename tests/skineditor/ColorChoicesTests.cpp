// The recent colours, the skin's palette and the hex field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "EditorScene.h"
#include "app/skinmaker/editor/ColorChoices.h"
#include "app/skinmaker/editor/SkinMakerProbe.h"

using namespace app::SkinMaker;
using engine::Color32;
using skin_test::EditorScene;

// With three digits each one is doubled: f80 is read as ff8800, so 8 becomes 0x88, which is 136.
// Without alpha digits the colour is opaque; with eight, the last pair is the alpha, 0x80 being
// 128. Spaces around the value are ignored, but a second hash, a sign or any other length gives no
// colour.
TEST(HexColor, ReadsThreeSixAndEightDigitsWithOrWithoutHash) {
    struct Case {
        const char* text;
        std::optional<Color32> color;
    };
    const Case cases[] = {
        {"#f80", Color32{255, 136, 0, 255}},      {"F80", Color32{255, 136, 0, 255}},
        {"#1a2B3c", Color32{26, 43, 60, 255}},    {"1A2B3C", Color32{26, 43, 60, 255}},
        {"#1A2B3C80", Color32{26, 43, 60, 128}},  {" 00000000 ", Color32{0, 0, 0, 0}},
        {"", std::nullopt},                       {"#", std::nullopt},
        {"12", std::nullopt},                     {"1234", std::nullopt},
        {"12345", std::nullopt},                  {"1234567", std::nullopt},
        {"#12345G", std::nullopt},                {"##123", std::nullopt},
        {"123456789", std::nullopt},              {"-12", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseHexColor(c.text), c.color) << '"' << c.text << '"';
}

TEST(HexColor, ABadValueTintsTheFieldAndKeepsTheColour) {
    EditorScene s;
    s.Editor->SetCurrentColor({0.2f, 0.4f, 0.6f, 1}, true);
    // Colours are compared as bytes because the editor holds them as floats.
    const Color32 before = ToColor32(s.Editor->CurrentColor());
    EXPECT_FALSE(s.Editor->ApplyHexText("#12345"));
    EXPECT_EQ(ToColor32(s.Editor->CurrentColor()), before);
    EXPECT_EQ(SkinMakerProbe(*s.Editor, {})["hexValid"], false);
    // A good value both sets the colour and clears the mark that the bad one left.
    EXPECT_TRUE(s.Editor->ApplyHexText("#00ff00"));
    EXPECT_EQ(ToColor32(s.Editor->CurrentColor()), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(SkinMakerProbe(*s.Editor, {})["hexValid"], true);
}

TEST(RecentColors, KeepsTheLastEightUsedNewestFirstEachOnce) {
    RecentColors r;
    // Ten colours go in, with reds 0 to 9, so 0 and 1 drop out and 9 to 2 remain.
    for (uint8_t i = 0; i < 10; ++i) r.Use({i, 0, 0, 255});
    // Using 5 again moves it to the front instead of adding it twice: the reds are now 5, 9, 8, 7,
    // 6, 4, 3, 2.
    r.Use({5, 0, 0, 255});
    ASSERT_EQ(r.Colors().size(), 8u);
    EXPECT_EQ(r.Colors()[0], (Color32{5, 0, 0, 255}));
    EXPECT_EQ(r.Colors()[1], (Color32{9, 0, 0, 255}));
    EXPECT_EQ(r.Colors()[7], (Color32{2, 0, 0, 255}));
}

TEST(RecentColors, StrokesAddTheirColourButTheEraserAndPickerDoNot) {
    EditorScene s;
    auto rgba = [](Color32 c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); };
    const Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    s.Editor->SetCurrentColor(ToColor(red), true);
    s.Stroke(s.OnModel());
    s.Editor->SetCurrentColor(ToColor(blue), true);
    s.Stroke(s.OnModel() + engine::Vec2{0, 30});
    // The eraser and picker strokes also run on the model, so only the choice of tool keeps them
    // out of the recent colours.
    s.Editor->SetActiveBtnMakerColor(TOOL_ERASER);
    s.Stroke(s.OnModel() + engine::Vec2{0, 60});
    s.Editor->SetActiveBtnMakerColor(TOOL_COLOR_PICKER);
    s.Stroke(s.OnModel() + engine::Vec2{0, -30});
    auto probe = SkinMakerProbe(*s.Editor, {});
    EXPECT_EQ(probe["recentColors"], nlohmann::json::array({rgba(blue), rgba(red)}));
}

TEST(SkinPaletteColors, AreTheMostUsedOpaqueColoursUpToSixteen) {
    std::vector<Color32> px;
    // Grey i occurs 30 - i times, so the greys are already in order of use and the sixteen kept
    // are 0 to 15.
    for (uint8_t i = 0; i < 20; ++i) px.insert(px.end(), 30 - i, Color32{i, i, i, 255});
    // With 100 pixels each, these two would lead the palette if transparent or half transparent
    // pixels were counted.
    px.insert(px.end(), 100, Color32{7, 7, 7, 128});   // not opaque
    px.insert(px.end(), 100, Color32{0, 0, 0, 0});
    auto palette = SkinPalette(px);
    ASSERT_EQ(palette.size(), 16u);
    for (uint8_t i = 0; i < 16; ++i) EXPECT_EQ(palette[i], (Color32{i, i, i, 255}));
}

TEST(SkinPaletteColors, FollowTheSkinAfterStrokesAndUndo) {
    EditorScene s;
    auto skin = engine::Texture::Create(64, 64, engine::TextureFormat::RGBA32);
    std::vector<Color32> px(64 * 64, Color32{10, 10, 10, 255});
    // 100 pixels of grey 20 against 3996 of grey 10 fix the order of the two entries.
    std::fill(px.begin(), px.begin() + 100, Color32{20, 20, 20, 255});
    skin->SetPixels32(px);
    s.Editor->StartEditFromRandomizer(skin);
    // The source is destroyed as soon as the editor has started from it, so nothing below may use
    // skin again.
    engine::Texture::Destroy(skin);
    s.Frames(1);
    auto rgba = [](Color32 c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); };
    EXPECT_EQ(SkinMakerProbe(*s.Editor, {})["palette"], nlohmann::json::array({rgba({10, 10, 10, 255}), rgba({20, 20, 20, 255})}));
    s.Editor->SetCurrentColor(ToColor(Color32{0, 200, 0, 255}), true);
    s.Stroke(s.OnModel());
    auto palette = SkinMakerProbe(*s.Editor, {})["palette"];
    ASSERT_EQ(palette.size(), 3u);
    // The stroke covers fewer pixels than either grey, so its colour comes last.
    EXPECT_EQ(palette[2], rgba({0, 200, 0, 255}));
    s.Editor->Undo();
    EXPECT_EQ(SkinMakerProbe(*s.Editor, {})["palette"].size(), 2u);
}

TEST(ColorPickByPoint, TakesTheColourUnderThePointWithoutChangingToolOrSkin) {
    EditorScene s;
    // Read before the current colour is changed, so that the pick has something different to bring
    // back.
    const Color32 under = s.PixelUnder(s.OnModel());
    s.Editor->SetCurrentColor({0.1f, 0.2f, 0.3f, 1}, true);
    auto before = s.Pixels();
    EXPECT_TRUE(s.Editor->PickColorAt(s.OnModel()));
    EXPECT_EQ(ToColor32(s.Editor->CurrentColor()), under);
    EXPECT_EQ(s.Editor->currentMakerBtnActive, TOOL_BRUSH);
    EXPECT_EQ(s.Pixels(), before);
    // A pick is no edit and adds no undo step.
    EXPECT_EQ(s.Editor->listSaveSteps.Count(), 0);
    EXPECT_FALSE(s.Editor->PickColorAt(s.BesideModel()));
}
