// Base64, UTF-8 and ASCII helpers, random UUIDs and SHA-256.
#include <set>

#include "engine/encoding/Ascii.h"
#include "engine/encoding/Base64.h"
#include "engine/encoding/Sha256.h"
#include "engine/encoding/Utf8.h"
#include "engine/encoding/Uuid.h"
#include "tests/packs/PackTestSupport.h"

using namespace engine;

namespace {

TEST(PacksSha256, HexOfTheStandardVectorsAndOfBytesPastSeven) {
    // The third input is built with an explicit length because its second byte is NUL; taken from
    // a plain literal, the string would end after one byte and have another digest.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {std::string("\xff\x00\x80", 3), "ef192b7af54e943f206ab27075ec1805384c972c9959fc5820f1fa7d5268fcef"}};
    for (const auto& [bytes, hex] : cases) EXPECT_EQ(Sha256Hex(bytes.data(), bytes.size()), hex) << hex;
    // These bytes lie on both sides of the signed char limit: 0x00 shows that a leading zero is
    // kept, and 0x80 and 0xff that high bytes still give two digits each.
    const uint8_t high[] = {0x00, 0x7f, 0x80, 0xff};
    EXPECT_EQ(HexLower(high, sizeof high), "007f80ff");
}

TEST(PacksBase64, EncodesAndDecodesTheStandardVectors) {
    // The plain texts of zero to six bytes cover every remainder modulo three, and so each padding
    // form. The last one reaches the two symbols outside letters and digits: fb ff 00 splits into
    // the 6-bit values 62, 63, 60 and 0, which are "+/8A".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {std::string("\xfb\xff\0", 3), "+/8A"}};
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64::Encode(plain), encoded);
        EXPECT_EQ(Base64::DecodeToString(encoded), plain) << encoded;
    }
    // 31 bytes fill ten groups of three and start an eleventh, and 11 times 4 characters is 44,
    // with no line breaks added.
    EXPECT_EQ(Base64::Encode(std::string(31, 'k')).size(), 44u);  // app key ":" secret
    // A line break between groups is skipped when decoding, unlike the '!' in the next test.
    EXPECT_EQ(Base64::DecodeToString("Zm9v\r\nYmFy"), "foobar");
}

TEST(PacksBase64, RejectsWhatIsNotBase64) {
    // Missing or short padding, padding with too few characters before it, data after padding, a
    // foreign character and a misplaced '=' must each give no value, not a partial result.
    for (std::string bad : {"Zg", "Zg=", "Z===", "Zg==Zg==", "Zm9v!mFy", "=Zm9", "Zm=v"})
        EXPECT_FALSE(Base64::Decode(bad).has_value()) << bad;
}

TEST(PacksUtf8, TellsWellFormedTextFromBrokenBytes) {
    EXPECT_TRUE(Utf8::IsValid("Ritter Grün ☃ \xF0\x9F\x98\x80"));
    // In order: a byte UTF-8 never uses, '/' overlong in two and in three bytes, a surrogate, a
    // value past U+10FFFF, and a sequence cut short.
    for (std::string bad : {"\xff", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x98"})
        EXPECT_FALSE(Utf8::IsValid(bad)) << bad.size();
    EXPECT_EQ(Utf8::WithoutBom("\xEF\xBB\xBF{}"), "{}");
    // Code points are counted, not bytes: this text takes 8 bytes.
    EXPECT_EQ(Utf8::Length("Grün☃"), 5u);
}

TEST(PacksUtf8, DecodesOneCodePointAtATimeAndEncodesItBack) {
    struct Case {
        std::string Bytes;
        int32_t CodePoint;  // -1: ill-formed
        size_t Length;      // bytes read
    };
    const std::vector<Case> cases = {
        {"A", 'A', 1},
        {"\xC3\xA9", 0xE9, 2},
        {"\xE2\x82\xAC", 0x20AC, 3},
        {"\xF0\x90\x8D\x88", 0x10348, 4},
        {"\xC0\x80", -1, 1},           // overlong
        {"\xED\xA0\x80", -1, 1},      // a surrogate
        {"\xF4\x90\x80\x80", -1, 1},  // past U+10FFFF
        {"\xE2\x82", -1, 2},           // cut short at the end
        {"\x80", -1, 1},
    };
    for (const Case& c : cases) {
        size_t at = 0;
        EXPECT_EQ(Utf8::Next(c.Bytes, at), c.CodePoint) << c.Bytes;
        EXPECT_EQ(at, c.Length) << c.Bytes;
        if (c.CodePoint < 0) continue;
        std::string out;
        Utf8::Append(out, static_cast<char32_t>(c.CodePoint));
        EXPECT_EQ(out, c.Bytes);
    }
}

TEST(PacksAscii, ReplacesEachNonAsciiCodePointWithOneQuestionMark) {
    EXPECT_TRUE(Ascii::IsAscii("key:secret"));
    EXPECT_FALSE(Ascii::IsAscii("grün"));
    EXPECT_EQ(Ascii::FromUtf8("grün ☃!"), "gr?n ?!");
}

TEST(PacksUuid, NewOnesAreVersion4InTheLowerCaseForm) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        Uuid id = Uuid::NewV4();
        std::string text = id.ToString();
        EXPECT_TRUE(packs_test::IsV4Uuid(text)) << text;
        EXPECT_EQ(Uuid::Parse(text), id);
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 200u);
    EXPECT_EQ(Uuid::Parse("00112233-4455-6677-8899-AABBCCDDEEFF")->ToString(), "00112233-4455-6677-8899-aabbccddeeff");
    EXPECT_FALSE(Uuid::Parse("00112233-4455-6677-8899-aabbccddeef").has_value());
    EXPECT_FALSE(Uuid::Parse("00112233x4455-6677-8899-aabbccddeeff").has_value());
}

}  // namespace
