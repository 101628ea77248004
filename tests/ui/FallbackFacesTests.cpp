// The list of faces the page fetches when first needed: what each covers, for which
// weight, and which one a code point asks for.
#include <gtest/gtest.h>

#include "engine/ui/FallbackFaces.h"

using engine::ui::FallbackFaces;

namespace {

const char* LIST =
    "Thai-Regular.ttf\tregular\t20 2d a0 e01-e3a e3f-e5b 200b-200d\n"
    "Thai-Bold.ttf\tbold\t20 e01-e3a e3f-e5b\n"
    "no tabs here\n"
    "Bad-Range.ttf\tboth\t20-zz\n"
    "Backwards.ttf\tboth\te5b-e01\n"
    "../Escape.ttf\tboth\t41\n"
    "NoWeight.ttf\theavy\t41\n"
    "Cjk.ttf\tboth\t20 e01 3000-303f 4e00-9fff\n";

TEST(FallbackFaces, ReadsFontconfigsCharsetsAndSkipsLinesItCannotRead) {
    FallbackFaces faces = FallbackFaces::Parse(LIST);
    ASSERT_EQ(faces.Entries().size(), 3u);
    const auto& thai = faces.Entries()[0];
    EXPECT_EQ(thai.File, "Thai-Regular.ttf");
    EXPECT_TRUE(thai.Regular);
    EXPECT_FALSE(thai.Bold);
    struct Case { char32_t cp; bool covered; };
    for (Case c : {Case{0x20, true}, {0x21, false}, {0x2d, true}, {0xe00, false}, {0xe01, true}, {0xe3a, true},
                   {0xe3b, false}, {0xe5b, true}, {0x200c, true}, {0x10FFFF, false}})
        EXPECT_EQ(thai.Covers(c.cp), c.covered) << std::hex << static_cast<uint32_t>(c.cp);
}

TEST(FallbackFaces, ACodePointAsksTheFirstFaceOfItsWeightThatIsStillToBeHad) {
    FallbackFaces faces = FallbackFaces::Parse(LIST);
    EXPECT_EQ(faces.For(0xe01, false)->File, "Thai-Regular.ttf");
    EXPECT_EQ(faces.For(0xe01, true)->File, "Thai-Bold.ttf");
    EXPECT_EQ(faces.For(0x4e2d, true)->File, "Cjk.ttf");
    EXPECT_EQ(faces.For(0x0627, false), nullptr);  // Arabic: no face has it
    // A face in the chain already, or one that could not be had, is passed over.
    faces.Find("Thai-Regular.ttf")->Now = FallbackFaces::State::Landed;
    EXPECT_EQ(faces.For(0xe01, false)->File, "Cjk.ttf");
    faces.Find("Cjk.ttf")->Now = FallbackFaces::State::Failed;
    EXPECT_EQ(faces.For(0xe01, false), nullptr);
    // One asked for and on its way still answers, so the code point waits for it.
    faces.Find("Thai-Bold.ttf")->Now = FallbackFaces::State::Asked;
    EXPECT_EQ(faces.For(0xe01, true)->File, "Thai-Bold.ttf");
}

}  // namespace
