// The behaviour pack writer: archive layout, manifest, argument checks, reuse, refused names.
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/packs/AddonZipCreator.h"
#include "engine/core/Log.h"
#include "tests/packs/PackTestSupport.h"

using namespace packs_test;
using app::AddonZipCreator;
using Json = nlohmann::ordered_json;

namespace {

const std::string ENTITY = "{\n  \"format_version\": \"1.16.0\",\n  \"minecraft:entity\": {\"description\": "
                           "{\"identifier\": \"minecraft:iron_golem\"}, \"name\": \"Gólem ☃\"}\n}\n";

bool Logged(uint64_t since, engine::LogLevel level, const std::string& text) {
    for (const auto& line : engine::Log::Since(since))
        if (line.Level == level && line.Text == engine::Log::EscapeControls(text)) return true;
    return false;
}

class PacksBehaviourWriter : public ::testing::Test {
protected:
    TempDir Root;
    fs::path Icon = Root.Path / "addons" / "golem.png";

    void SetUp() override { WriteFile(Icon, ImageBytes()); }
    fs::path Packs() const { return Root.Path / "MineCraftPacks"; }
    std::string Create(const std::string& entity, const std::string& icon, const std::string& name) {
        return AddonZipCreator::CreateAddonFile(entity, icon, name, Root.Path);
    }
};

TEST_F(PacksBehaviourWriter, StrongGolemPackHoldsExactlyTheThreeFiles) {
    std::string archive = Create(ENTITY, Icon.string(), "Strong Golem");

    EXPECT_EQ(archive, (Packs() / "Strong Golem.mcpack").string());
    EXPECT_EQ(Tree(Packs()), std::vector<std::string>{"Strong Golem.mcpack"});
    ExpectUnzipAccepts(archive);
    auto entries = ReadArchive(archive);
    EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{"entities/entity.json", "manifest.json", "pack_icon.png"}));
    for (auto& [name, entry] : entries) EXPECT_EQ(entry.Method, ZIP_CM_DEFLATE) << name;
    EXPECT_EQ(entries["entities/entity.json"].Bytes, ENTITY);  // UTF-8 as given, no byte order mark
    EXPECT_EQ(entries["pack_icon.png"].Bytes, ImageBytes());
}

TEST_F(PacksBehaviourWriter, ManifestIsCompactJsonWithMembersInOrder) {
    std::string text = ReadArchive(Create(ENTITY, Icon.string(), "Strong Golem"))["manifest.json"].Bytes;
    Json manifest = Json::parse(text);
    EXPECT_EQ(manifest.dump(), text);

    std::vector<std::string> keys;
    for (auto& [k, v] : manifest.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"format_version", "header", "modules"}));
    EXPECT_TRUE(manifest["format_version"].is_number_integer());
    EXPECT_EQ(manifest["format_version"], 2);

    const Json& header = manifest["header"];
    keys.clear();
    for (auto& [k, v] : header.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"description", "name", "uuid", "version", "min_engine_version"}));
    EXPECT_EQ(header["description"], "");
    EXPECT_EQ(header["name"], "Strong Golem");
    EXPECT_EQ(header["version"], Json::parse("[1,0,0]"));
    EXPECT_EQ(header["min_engine_version"], Json::parse("[1,15,0]"));
    EXPECT_TRUE(header["min_engine_version"][1].is_number_integer());

    ASSERT_EQ(manifest["modules"].size(), 1u);
    const Json& module = manifest["modules"][0];
    keys.clear();
    for (auto& [k, v] : module.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"type", "uuid", "version"}));
    EXPECT_EQ(module["type"], "data");
    EXPECT_EQ(module["version"], Json::parse("[1,0,0]"));
    EXPECT_TRUE(IsV4Uuid(header["uuid"])) << header["uuid"];
    EXPECT_TRUE(IsV4Uuid(module["uuid"])) << module["uuid"];
}

TEST_F(PacksBehaviourWriter, TwoArchivesHaveFourDifferentUuids) {
    std::set<std::string> uuids;
    for (std::string name : {"Strong Golem", "Fast Golem"}) {
        Json manifest = Json::parse(ReadArchive(Create(ENTITY, Icon.string(), name))["manifest.json"].Bytes);
        uuids.insert(manifest["header"]["uuid"].get<std::string>());
        uuids.insert(manifest["modules"][0]["uuid"].get<std::string>());
    }
    EXPECT_EQ(uuids.size(), 4u);
}

struct BadArguments {
    const char* Label;
    std::string Entity;
    std::string Icon;  // "@" stands for the fixture's icon
    std::string Name;
    bool GenericMessage;  // "One or more passed params are incorrect"
};

TEST_F(PacksBehaviourWriter, BadArgumentsFailBeforeAnyFolderIsCreated) {
    WriteFile(Packs() / "Other" / "keep.txt", "keep");  // a pack from before must survive
    std::vector<std::string> before = Tree(Root.Path);
    const std::vector<BadArguments> cases = {
        {"empty entity", "", "@", "Strong Golem", true},
        {"blank icon path", ENTITY, "", "Strong Golem", true},
        {"missing icon", ENTITY, (Root.Path / "none.png").string(), "Strong Golem", true},
        {"icon is a folder", ENTITY, Root.Path.string(), "Strong Golem", true},
        {"empty name", ENTITY, "@", "", true},
        {"dot dot", ENTITY, "@", "..", false},
        {"dot", ENTITY, "@", ".", false},
        {"separator", ENTITY, "@", "Other/keep.txt", false},
        {"absolute", ENTITY, "@", "/x", false},
        {"NUL", ENTITY, "@", std::string("a\0b", 3), false},
        {"too long", ENTITY, "@", std::string(250, 'g'), false},
    };
    for (const auto& c : cases) {
        uint64_t since = engine::Log::NextIndex();
        std::string icon = c.Icon == "@" ? Icon.string() : c.Icon;
        try {
            Create(c.Entity, icon, c.Name);
            ADD_FAILURE() << c.Label << ": no error";
        } catch (const std::invalid_argument& e) {
            if (c.GenericMessage) {
                EXPECT_STREQ(e.what(), "One or more passed params are incorrect") << c.Label;
                EXPECT_TRUE(Logged(since, engine::LogLevel::Warning, c.Entity)) << c.Label;
                EXPECT_TRUE(Logged(since, engine::LogLevel::Warning, icon)) << c.Label;
            }
        }
        EXPECT_EQ(Tree(Root.Path), before) << c.Label;
    }
}

TEST_F(PacksBehaviourWriter, SameNameTwiceKeepsTheFirstArchiveAndDiscardsTheNewFolder) {
    std::string first = Create(ENTITY, Icon.string(), "Strong Golem");
    std::string bytes = ReadFile(first);

    uint64_t since = engine::Log::NextIndex();
    std::string second = Create("{\"other\":true}", Icon.string(), "Strong Golem");

    EXPECT_EQ(second, first);
    EXPECT_EQ(ReadFile(second), bytes);
    EXPECT_TRUE(Logged(since, engine::LogLevel::Warning, "Zip file already exists. Path: " + first));
    EXPECT_EQ(Tree(Packs()), std::vector<std::string>{"Strong Golem.mcpack"});
}

TEST_F(PacksBehaviourWriter, LeftoverWorkFolderIsRebuiltFromScratch) {
    WriteFile(Packs() / "Strong Golem" / "stray.txt", "old");
    WriteFile(Packs() / "Strong Golem" / "entities" / "entity.json", "old");

    uint64_t since = engine::Log::NextIndex();
    std::string archive = Create(ENTITY, Icon.string(), "Strong Golem");

    EXPECT_TRUE(Logged(since, engine::LogLevel::Warning, "Directory for mcpack already exists. deleting it"));
    auto entries = ReadArchive(archive);
    EXPECT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries["entities/entity.json"].Bytes, ENTITY);
}

TEST_F(PacksBehaviourWriter, LeftoverWorkFolderThatIsALinkGoesWithoutItsTarget) {
    fs::path outside = Root.Path / "outside";
    WriteFile(outside / "precious.txt", "keep");
    fs::create_directories(Packs());
    fs::create_directory_symlink(outside, Packs() / "Strong Golem");

    std::string archive = Create(ENTITY, Icon.string(), "Strong Golem");

    EXPECT_EQ(ReadArchive(archive).size(), 3u);
    EXPECT_EQ(Tree(outside), std::vector<std::string>{"precious.txt"});
}

TEST_F(PacksBehaviourWriter, ConvertWithoutAFolderLogsAnErrorAndWritesNothing) {
    uint64_t since = engine::Log::NextIndex();
    std::string archive = AddonZipCreator::ConvertToZipFile((Packs() / "Ghost").string(), "Ghost");
    EXPECT_EQ(archive, (Packs() / "Ghost.mcpack").string());
    EXPECT_TRUE(Logged(since, engine::LogLevel::Error, "Did not found directory to zip"));
    EXPECT_FALSE(fs::exists(Packs()));
}

TEST_F(PacksBehaviourWriter, CreateBManifestJsonReplacesAnOlderManifest) {
    fs::path dir = Root.Path / "work";
    WriteFile(dir / "manifest.json", "old");
    AddonZipCreator::CreateBManifestJson("Strong Golem", dir.string());
    EXPECT_EQ(Json::parse(ReadFile(dir / "manifest.json"))["header"]["name"], "Strong Golem");
    EXPECT_EQ(Tree(dir), std::vector<std::string>{"manifest.json"});  // no temporary left behind
}

}  // namespace
