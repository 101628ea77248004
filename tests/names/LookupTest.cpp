// What the skin lookup puts into its requests and takes from the services' answers.
#include <gtest/gtest.h>

#include "app/names/LookupRecords.h"
#include "app/names/LookupSafety.h"
#include "engine/encoding/Base64.h"

namespace {

namespace lookup = app::lookup;

TEST(LookupSafety, NamesArePercentEncodedSoTheyCannotChangeThePath) {
    // Encoding works byte by byte on UTF-8, so ü, two bytes, becomes %C3%BC. Dots are escaped when
    // they are the whole segment, as ".." would mean the parent folder; in "../../x" encoding the
    // slashes is enough. A percent sign is itself encoded, so a name cannot bring in a ready-made
    // escape.
    const std::pair<std::string, std::string> cases[] = {
        {"Steve_Builder", "Steve_Builder"},
        {"", ""},
        {"a b", "a%20b"},
        {"../../x", "..%2F..%2Fx"},
        {"..", "%2E%2E"},
        {"n?q=1#f", "n%3Fq%3D1%23f"},
        {"J\xC3\xBCrgen", "J%C3%BCrgen"},
        {"100%", "100%25"},
    };
    for (auto& [name, encoded] : cases) EXPECT_EQ(lookup::EncodePathSegment(name), encoded) << name;
}

TEST(LookupSafety, OnlyPlainHexOrUuidIdentifiersAreTaken) {
    // Accepted are 32 hex digits, or the same digits grouped 8-4-4-4-12 by hyphens, in either
    // case.
    EXPECT_TRUE(lookup::IsPlainIdentifier("1cccfa8e0592851465299aa0874a01a4"));
    EXPECT_TRUE(lookup::IsPlainIdentifier("1CCCFA8E-0592-8514-6529-9AA0874A01A4"));
    // These include 31 digits, a letter beyond f, an underscore for a hyphen, and a valid
    // identifier with text after it, which shows that the whole string has to match.
    for (const char* bad : {"", "1cccfa8e0592851465299aa0874a01a", "1cccfa8e0592851465299aa0874a01ag", "../../session/x",
                            "1cccfa8e-0592-8514-6529-9aa0874a01a4x", "1cccfa8e_0592-8514-6529-9aa0874a01a4",
                            "1cccfa8e0592851465299aa0874a01a4/names"})
        EXPECT_FALSE(lookup::IsPlainIdentifier(bad)) << bad;
}

TEST(LookupSafety, PictureAddressesMustBeHttpOrHttps) {
    EXPECT_TRUE(lookup::IsWebAddress("http://127.0.0.1:80/textures/a.png"));
    // The scheme is recognised in capitals too.
    EXPECT_TRUE(lookup::IsWebAddress("HTTPS://textures.example/a"));
    // The last ones carry the right scheme but no host curl could reach.
    for (const char* bad : {"file:///etc/passwd", "ftp://x/a.png", "http://", "http://a b/c", "javascript:alert(1)", "",
                            "http://[::1/a.png", "https://:80/a.png", "http://host:99999/a.png"})
        EXPECT_FALSE(lookup::IsWebAddress(bad)) << bad;
    // Exactly one slash joins the parts, whether or not the base ends with one.
    EXPECT_EQ(lookup::JoinUrl("http://h:1/", "/users/x"), "http://h:1/users/x");
    EXPECT_EQ(lookup::JoinUrl("http://h:1", "/users/x"), "http://h:1/users/x");
}

// Builds the start of a PNG: the 8-byte signature, then the IHDR chunk with 4 bytes of length, 4
// of type, 13 of data and 4 of checksum, 33 in all. Everything after the two sides is zero, so
// this is a header for size checks and not a picture that decodes.
std::vector<uint8_t> PngHeader(uint32_t w, uint32_t h, size_t size = 33) {
    std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // Width goes first, then height, each with its highest byte first as PNG stores them: 1025
    // becomes 00 00 04 01.
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<uint8_t>(v >> shift));
    // Zero padding brings the data up to a chosen size, which lets the byte limit be tested apart
    // from the pixel limit.
    b.resize(size, 0);
    return b;
}

TEST(LookupSafety, PicturesOverOneMegabyteOr1024PixelsASideAreRefused) {
    EXPECT_TRUE(lookup::CheckPicture(PngHeader(64, 64)).Ok);
    // Both limits are inclusive: 1024 pixels and exactly MAX_IMAGE_BYTES pass, while 1025 pixels
    // or one byte more fail.
    EXPECT_TRUE(lookup::CheckPicture(PngHeader(1024, 1024, lookup::MAX_IMAGE_BYTES)).Ok);
    EXPECT_FALSE(lookup::CheckPicture(PngHeader(1025, 64)).Ok);
    EXPECT_FALSE(lookup::CheckPicture(PngHeader(64, 4096)).Ok);
    EXPECT_FALSE(lookup::CheckPicture(PngHeader(64, 64, lookup::MAX_IMAGE_BYTES + 1)).Ok);
    // A side of zero is refused as well, so there is a lower bound too.
    EXPECT_FALSE(lookup::CheckPicture(PngHeader(0, 64)).Ok);
    EXPECT_FALSE(lookup::CheckPicture({0xFF, 0xD8, 0xFF, 0xE0}).Ok);  // JPEG, or anything else
}

TEST(LookupRecords, ProfileLookupGivesTheIdAndCurrentNameOrNothingForAnEmptyBody) {
    const auto hit = lookup::ReadProfile(R"({"id":"abc","name":"Steve"})");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Id, "abc");
    EXPECT_EQ(hit->Name, "Steve");
    EXPECT_EQ(lookup::ReadProfile(R"({"id":"abc"})")->Name, "");  // the name is optional
    // An empty or blank body is a regular answer meaning no profile, unlike a body that is not
    // JSON, is no object or lacks the id, which throws.
    EXPECT_EQ(lookup::ReadProfile(""), std::nullopt);
    EXPECT_EQ(lookup::ReadProfile(" \n"), std::nullopt);
    EXPECT_THROW(lookup::ReadProfile("[1]"), std::runtime_error);
    EXPECT_THROW(lookup::ReadProfile(R"({"name":"x"})"), std::runtime_error);
    EXPECT_THROW(lookup::ReadProfile("<html>"), std::runtime_error);
}

TEST(LookupRecords, NameHistoryMustBeAnArrayOfNamedEntries) {
    // Names come back in the order of the array, and further members of an entry are ignored.
    EXPECT_EQ(lookup::ReadNameHistory(R"([{"name":"A"},{"name":"B","changedToAt":"1"}])"), (std::vector<std::string>{"A", "B"}));
    EXPECT_THROW(lookup::ReadNameHistory(R"({"name":"A"})"), std::runtime_error);
    EXPECT_THROW(lookup::ReadNameHistory(R"([{"id":"A"}])"), std::runtime_error);
    try {
        // 100,001 nested arrays could exhaust the stack of a recursive parser, so the depth limit
        // has to stop the reading with an ordinary exception.
        lookup::ReadNameHistory("[" + std::string(100000, '[') + std::string(100000, ']') + "]");
        ADD_FAILURE() << "a name history nested 100,000 deep was read";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("name history is nested deeper than 256 levels"), std::string::npos) << e.what();
    }
}

// Puts an unrelated property first, so the reader has to search by name. The value is pasted in
// unescaped, which works because Base64 text has no quotes or backslashes.
std::string Profile(const std::string& texturesValue, const char* propertyName = "textures") {
    return R"({"id":"a","name":"b","properties":[{"name":"other","value":"x"},{"name":")" + std::string(propertyName) +
           R"(","value":")" + texturesValue + R"("}]})";
}

TEST(LookupRecords, TheTexturesPropertyIsBase64JsonWithOptionalSkinAndCape) {
    // The addresses sit two layers deep: a JSON profile whose property value is Base64, which
    // decodes to a second JSON document.
    const std::string both = engine::Base64::Encode(std::string(R"({"textures":{"SKIN":{"url":"http://s"},"CAPE":{"url":"http://c"}}})"));
    auto read = lookup::ReadPictureAddresses(Profile(both));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Skin, "http://s");
    EXPECT_EQ(read->Cape, "http://c");

    read = lookup::ReadPictureAddresses(Profile(engine::Base64::Encode(std::string(R"({"textures":{"SKIN":{"url":"http://s"}}})"))));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Cape, std::nullopt);

    // No textures property, an empty property list and a decoded document without textures all
    // mean that there are no pictures, so they give nullopt instead of an error.
    EXPECT_EQ(lookup::ReadPictureAddresses(Profile(both, "not-textures")), std::nullopt);
    EXPECT_EQ(lookup::ReadPictureAddresses(R"({"id":"a","name":"b","properties":[]})"), std::nullopt);
    EXPECT_EQ(lookup::ReadPictureAddresses(Profile(engine::Base64::Encode(std::string(R"({"timestamp":1})")))), std::nullopt);
    // A textures property that is there but cannot be decoded or parsed is an error, not an
    // absence.
    EXPECT_THROW(lookup::ReadPictureAddresses(Profile("%%% not base64")), std::runtime_error);
    EXPECT_THROW(lookup::ReadPictureAddresses(Profile(engine::Base64::Encode(std::string("not json")))), std::runtime_error);
}

TEST(LookupRecords, OnlyASkinWhoseMetadataNamesTheSlimModelIsSlim) {
    // Metadata of the wrong type, such as a plain string or a numeric model, counts as not slim
    // and must not make the whole answer fail.
    const std::pair<const char*, bool> cases[] = {
        {R"({"url":"http://s","metadata":{"model":"slim"}})", true},
        {R"({"url":"http://s"})", false},
        {R"({"url":"http://s","metadata":{"model":"classic"}})", false},
        {R"({"url":"http://s","metadata":"slim"})", false},
        {R"({"url":"http://s","metadata":{"model":1}})", false},
    };
    for (auto& [skin, slim] : cases) {
        // The prefix opens two objects and the trailing braces close them; each skin in the table
        // brings its own pair.
        const std::string value = engine::Base64::Encode(std::string(R"({"textures":{"SKIN":)") + skin + "}}");
        auto read = lookup::ReadPictureAddresses(Profile(value));
        ASSERT_TRUE(read) << skin;
        EXPECT_EQ(read->SlimSkin, slim) << skin;
    }
}

}  // namespace
