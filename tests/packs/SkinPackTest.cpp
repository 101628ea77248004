// The skin pack writer: archive layout, records, reuse, interrupted calls, refused names.
#include <chrono>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/packs/FileZipCreator.h"
#include "engine/core/Runtime.h"
#include "engine/io/Files.h"
#include "tests/packs/PackTestSupport.h"

using namespace packs_test;
using app::FileZipCreator;
using Json = nlohmann::ordered_json;

namespace {

// The order returned is the order in the JSON text, because Json is ordered_json here; the default
// nlohmann type would sort the members and hide a wrong order.
std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

void ExpectVersion(const Json& v, std::vector<int> expected) {
    ASSERT_TRUE(v.is_array());
    // A failed ASSERT leaves only this helper, not the calling test; it is enough to keep the loop
    // from indexing past a short array.
    ASSERT_EQ(v.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // The type is checked apart from the value because get<int> would also turn 1.0 into 1.
        EXPECT_TRUE(v[i].is_number_integer());
        EXPECT_EQ(v[i].get<int>(), expected[i]);
    }
}

// Member order matters: Source and Creator are initialised from Root, so Root must be declared
// first. It is also destroyed last, removing the folder after the others are gone.
class PacksSkinWriter : public ::testing::Test {
protected:
    TempDir Root;
    fs::path Source = Root.Path / "downloads" / "Knight.png";
    FileZipCreator Creator{Root.Path};

    void SetUp() override { WriteFile(Source, ImageBytes()); }
    fs::path Packs() const { return Root.Path / "Packs"; }
};

TEST_F(PacksSkinWriter, KnightPackHoldsExactlyTheFourFilesAndTheWorkFolderIsGone) {
    std::string archive = Creator.CreateSkinFile(Source.string(), "Knight", "Knight");

    // The archive is named after the pack name written twice, and the returned string is its full
    // path.
    EXPECT_EQ(archive, (Packs() / "KnightKnight.mcpack").string());
    EXPECT_FALSE(fs::exists(Packs() / "Knight"));
    EXPECT_EQ(Tree(Packs()), std::vector<std::string>{"KnightKnight.mcpack"});
    ExpectUnzipAccepts(archive);

    auto entries = ReadArchive(archive);
    EXPECT_EQ(EntryNames(archive),
              (std::vector<std::string>{"Knight.png", "manifest.json", "skins.json", "texts/en_US.lang"}));
    // The image is expected to be deflated like the text files, although PNG data is already
    // compressed.
    for (auto& [name, entry] : entries) EXPECT_EQ(entry.Method, ZIP_CM_DEFLATE) << name;
    EXPECT_EQ(entries["Knight.png"].Bytes, ImageBytes());
    // The two lines are joined by a single line feed, with none at the end.
    EXPECT_EQ(entries["texts/en_US.lang"].Bytes, "skinpack.Knight=Knight\nskin.Knight.current=current");
}

TEST_F(PacksSkinWriter, ManifestAndSkinsAreCompactJsonWithMembersInOrderAndNumbersAsNumbers) {
    // The image name differs from the pack name here, so a mix-up of the two would show in the
    // texture, geometry or name fields.
    auto entries = ReadArchive(Creator.CreateSkinFile(Source.string(), "Knight", "Knight_3"));

    const std::string& manifestText = entries["manifest.json"].Bytes;
    // ordered_json keeps the members as read and dump() adds no white space, so the round trip
    // gives the same text only if the file was written in that compact form.
    Json manifest = Json::parse(manifestText);
    EXPECT_EQ(manifest.dump(), manifestText);  // compact, nothing before or after
    EXPECT_EQ(Keys(manifest), (std::vector<std::string>{"format_version", "header", "modules"}));
    // nlohmann treats 1 and 1.0 as equal, so the comparison below would not notice a float.
    EXPECT_TRUE(manifest["format_version"].is_number_integer());
    EXPECT_EQ(manifest["format_version"], 1);
    EXPECT_EQ(Keys(manifest["header"]), (std::vector<std::string>{"name", "uuid", "version"}));
    EXPECT_EQ(manifest["header"]["name"], "Knight");
    ExpectVersion(manifest["header"]["version"], {1, 0, 0});
    // This has to be an ASSERT, as the next line takes element 0.
    ASSERT_EQ(manifest["modules"].size(), 1u);
    const Json& module = manifest["modules"][0];
    EXPECT_EQ(Keys(module), (std::vector<std::string>{"type", "uuid", "version"}));
    EXPECT_EQ(module["type"], "skin_pack");
    ExpectVersion(module["version"], {1, 0, 0});
    std::string headerUuid = manifest["header"]["uuid"], moduleUuid = module["uuid"];
    EXPECT_TRUE(IsV4Uuid(headerUuid)) << headerUuid;
    EXPECT_TRUE(IsV4Uuid(moduleUuid)) << moduleUuid;
    EXPECT_NE(headerUuid, moduleUuid);

    const std::string& skinsText = entries["skins.json"].Bytes;
    Json skins = Json::parse(skinsText);
    EXPECT_EQ(skins.dump(), skinsText);
    EXPECT_EQ(Keys(skins), (std::vector<std::string>{"skins", "serialize_name", "localization_name"}));
    EXPECT_EQ(skins["serialize_name"], "Knight");
    EXPECT_EQ(skins["localization_name"], "Knight");
    ASSERT_EQ(skins["skins"].size(), 1u);
    // The texture is the image name plus ".png", while the geometry is built from the pack name
    // and the fixed word "current".
    EXPECT_EQ(skins["skins"][0], Json::parse(R"({"localization_name":"current","geometry":"geometry.Knight.current",)"
                                             R"("texture":"Knight_3.png","type":"free"})"));
    EXPECT_EQ(Keys(skins["skins"][0]), (std::vector<std::string>{"localization_name", "geometry", "texture", "type"}));
    EXPECT_TRUE(entries.count("Knight_3.png"));
}

TEST_F(PacksSkinWriter, TwoArchivesHaveFourDifferentUuids) {
    std::set<std::string> uuids;
    // Two names are needed: asking twice for the same one would return the first archive and its
    // ids again. Two archives with a header and a module id each make four.
    for (std::string name : {"Knight", "Knight_1"}) {
        Json manifest = Json::parse(ReadArchive(Creator.CreateSkinFile(Source.string(), name, name))["manifest.json"].Bytes);
        uuids.insert(manifest["header"]["uuid"].get<std::string>());
        uuids.insert(manifest["modules"][0]["uuid"].get<std::string>());
    }
    EXPECT_EQ(uuids.size(), 4u);
}

TEST_F(PacksSkinWriter, MissingSourceImageGivesThreeEntries) {
    // An image that is not there is no error; the pack is built without it, and the other three
    // entries are still written.
    std::string archive = Creator.CreateSkinFile((Root.Path / "nope.png").string(), "Knight", "Knight");
    EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{"manifest.json", "skins.json", "texts/en_US.lang"}));
    ExpectUnzipAccepts(archive);
}

TEST_F(PacksSkinWriter, SameNameTwiceReturnsTheFirstArchiveUntouched) {
    std::string first = Creator.CreateSkinFile(Source.string(), "Knight", "Knight");
    auto old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 30);
    // The time is moved back 30 days so that any rewrite is visible, even on a file system with
    // coarse timestamps.
    fs::last_write_time(first, old);
    std::string bytes = ReadFile(first);

    WriteFile(Source, ImageBytes('B'));  // the source changed meanwhile
    // A new creator is used, so the reuse must rest on the archive found on disk and not on
    // something the first object remembers.
    std::string second = FileZipCreator(Root.Path).CreateSkinFile(Source.string(), "Knight", "Knight");

    EXPECT_EQ(second, first);
    EXPECT_EQ(ReadFile(second), bytes);
    EXPECT_EQ(fs::last_write_time(second), old);
    EXPECT_EQ(Tree(Packs()), std::vector<std::string>{"KnightKnight.mcpack"});
}

TEST_F(PacksSkinWriter, LeftoverWorkFolderWithImageNoLongerBlocksThePack) {
    // An interrupted call left texts and an old image; there is no archive yet.
    fs::path work = Packs() / "Knight";
    std::string leftoverManifest = R"({"format_version":1,"header":{"name":"Knight"}})";
    // Of the four files, only skins.json is missing. The call must add it, replace the half image
    // and keep both texts, which gives the four entries counted below.
    WriteFile(work / "manifest.json", leftoverManifest);
    WriteFile(work / "texts" / "en_US.lang", "left over");
    WriteFile(work / "Knight.png", "half an image");

    std::string archive = Creator.CreateSkinFile(Source.string(), "Knight", "Knight");

    auto entries = ReadArchive(archive);
    EXPECT_EQ(entries["Knight.png"].Bytes, ImageBytes());
    EXPECT_EQ(entries["manifest.json"].Bytes, leftoverManifest);  // text files stay
    EXPECT_EQ(entries["texts/en_US.lang"].Bytes, "left over");
    EXPECT_EQ(entries.size(), 4u);
    EXPECT_FALSE(fs::exists(work));
    ExpectUnzipAccepts(archive);
}

TEST_F(PacksSkinWriter, LeftoverWorkFolderBesideItsArchiveIsCleanedUp) {
    std::string archive = Creator.CreateSkinFile(Source.string(), "Knight", "Knight");
    std::string bytes = ReadFile(archive);
    // Recreates the state after a call that finished its archive but stopped before deleting the
    // work folder.
    WriteFile(Packs() / "Knight" / "Knight.png", "left after zipping");

    // The early return for an existing archive must still remove the folder, without building the
    // archive again.
    EXPECT_EQ(Creator.CreateSkinFile(Source.string(), "Knight", "Knight"), archive);
    EXPECT_EQ(ReadFile(archive), bytes);
    EXPECT_FALSE(fs::exists(Packs() / "Knight"));
}

struct BadName {
    const char* Label;
    // A std::string rather than a char pointer, because one case contains a NUL that would
    // otherwise cut the name to "Kn".
    std::string PackName;
    std::string ImageName;
};

TEST_F(PacksSkinWriter, UnsafeNamesAreRefusedBeforeAnythingIsWrittenOrDeleted) {
    // Another pack already lives in the packs root; none of these calls may touch it.
    WriteFile(Packs() / "Other" / "keep.txt", "keep");
    WriteFile(Packs() / "OtherOther.mcpack", "keep");
    // The snapshot covers the entire root, including the source image, so a stray file or a
    // deletion at any level makes a later comparison fail.
    std::vector<std::string> before = Tree(Root.Path);

    // Twice 130 plus 7 is 267 bytes, over the usual limit of 255, although 130 alone would fit.
    const std::string longName(130, 'k');  // N twice plus ".mcpack" passes the file name limit
    // The pack name becomes a folder, a file name and part of the .lang text, so each use adds a
    // rule: no climbing or separators, and no line feed, which would start a line of its own
    // there. The last image name has 252 bytes, and ".png" brings it to 256, one too many.
    const std::vector<BadName> cases = {
        {"empty pack", "", "Knight"},
        {"empty image", "Knight", ""},
        {"dot dot", "..", "Knight"},
        {"dot", ".", "Knight"},
        {"separator", "a/b", "Knight"},
        {"absolute", "/Knight", "Knight"},
        {"image climbs", "Knight", "../../Knight"},
        {"backslash", "a\\b", "Knight"},
        {"NUL", std::string("Kn\0ight", 7), "Knight"},
        {"line feed", "Knight\nskin.x=y", "Knight"},
        {"not UTF-8", "Kn\xffight", "Knight"},
        {"archive name too long", longName, "Knight"},
        {"image name too long", "Knight", std::string(252, 'i')},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(Creator.CreateSkinFile(Source.string(), c.PackName, c.ImageName), std::invalid_argument) << c.Label;
        // Comparing after every case ties a change to the name that caused it.
        EXPECT_EQ(Tree(Root.Path), before) << c.Label;
    }
    // This entry point takes a name as well and must refuse it in the same way, even when called
    // directly.
    EXPECT_THROW(Creator.ConvertToZipFile(Packs().string(), ".."), std::invalid_argument);
    EXPECT_EQ(Tree(Root.Path), before);
}

TEST_F(PacksSkinWriter, PlainUnusualNamesAreAccepted) {
    // The name check must not be too strict: dots are refused only as the whole name "." or "..",
    // and spaces, brackets, a leading dash and valid UTF-8 are allowed.
    for (std::string name : {"Ritter Grün", "Knight (2)", "...Knight", "-Knight"}) {
        std::string archive = Creator.CreateSkinFile(Source.string(), name, name);
        EXPECT_EQ(archive, (Packs() / (name + name + ".mcpack")).string());
        EXPECT_TRUE(ReadArchive(archive).count(name + ".png")) << name;
        ExpectUnzipAccepts(archive);
    }
}

TEST_F(PacksSkinWriter, DeleteDirectoryRemovesLinksButNotWhatTheyPointTo) {
    fs::path outside = Root.Path / "outside";
    WriteFile(outside / "precious.txt", "keep");
    fs::path work = Packs() / "Knight";
    WriteFile(work / "texts" / "en_US.lang", "x");
    fs::create_directory_symlink(outside, work / "linked-folder");
    fs::create_symlink(outside / "precious.txt", work / "texts" / "linked-file");
    // Removing an entry needs write permission on the folder that holds it, so an ordinary user
    // can delete this tree only after the right is restored.
    fs::permissions(work / "texts", fs::perms::owner_read | fs::perms::owner_exec);  // read-only folder

    Creator.DeleteDirectory(work.string());

    // symlink_status looks at the path itself, so even a dangling link left in its place would
    // count as existing.
    EXPECT_FALSE(fs::exists(fs::symlink_status(work)));
    EXPECT_EQ(ReadFile(outside / "precious.txt"), "keep");
}

TEST_F(PacksSkinWriter, LinksInTheWorkFolderAreNeitherArchivedNorFollowed) {
    fs::path outside = Root.Path / "outside";
    WriteFile(outside / "secret.txt", "secret");
    fs::path work = Packs() / "Knight";
    fs::create_directories(work);
    // The link is planted before the call, in the folder the creator is about to fill, archive and
    // delete.
    fs::create_directory_symlink(outside, work / "linked");

    std::string archive = Creator.CreateSkinFile(Source.string(), "Knight", "Knight");

    EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{"Knight.png", "manifest.json", "skins.json", "texts/en_US.lang"}));
    EXPECT_EQ(ReadFile(outside / "secret.txt"), "secret");
    // Nothing may be added to or deleted from the linked folder, neither by archiving nor by the
    // clean-up.
    EXPECT_EQ(Tree(outside), std::vector<std::string>{"secret.txt"});
}

TEST_F(PacksSkinWriter, WorkFolderThatIsALinkIsRefused) {
    fs::path outside = Root.Path / "outside";
    fs::create_directories(outside);
    fs::create_directories(Packs());
    fs::create_directory_symlink(outside, Packs() / "Knight");

    // Here the name is fine but the folder is not: writing through the link would put the pack's
    // files in "outside". The error is therefore an IoError, not the invalid_argument used for bad
    // names.
    EXPECT_THROW(Creator.CreateSkinFile(Source.string(), "Knight", "Knight"), engine::IoError);
    EXPECT_TRUE(fs::is_empty(outside));
}

TEST(PacksSkinWriterRuntime, BuildsUnderTheRuntimesDataFolder) {
    TempDir dir;
    engine::RuntimeOptions options;
    options.DataFolder = dir.Path;
    options.OpenLogFile = false;
    // The runtime must stay alive during the call below, where the creator gets no root folder and
    // has to take it from the runtime's DataFolder.
    engine::Runtime runtime(std::move(options));
    fs::path source = dir.Path / "skin.png";
    WriteFile(source, ImageBytes());

    EXPECT_EQ(FileZipCreator().CreateSkinFile(source.string(), "Knight", "Knight"),
              (dir.Path / "Packs" / "KnightKnight.mcpack").string());
}

}  // namespace
