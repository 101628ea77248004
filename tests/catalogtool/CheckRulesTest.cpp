// check: a table of broken catalogs, one fault each, checked through the real tool. Each
// case starts from the built sample made clean (its cropped wallpaper left out).
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "Encoders.h"
#include "tests/catalogtool/ToolSupport.h"
#include "tests/net/EmulatorProcess.h"

using namespace catalogtool_test;
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Ordered JSON keeps the members in file order, so a catalog rewritten through Edit differs from
// the built one only where the change touched it, and perhaps in white space.
Json ReadJson(const fs::path& file) { return Json::parse(ReadFile(file)); }
void WriteJson(const fs::path& file, const Json& value) { WriteFile(file, value.dump(2)); }

/// Edits one JSON file of the catalog in place.
void Edit(const fs::path& root, const std::string& name, const std::function<void(Json&)>& change) {
    // The whole document is parsed, changed and written back, so an edit can only yield valid
    // JSON. Faults in the JSON text itself, such as a doubled key, have to be written with
    // WriteFile instead.
    Json doc = ReadJson(root / name);
    change(doc);
    WriteJson(root / name, doc);
}

// The reference points into the document passed in and is good only while that lives. The mutable
// operator[] adds a missing key as null instead of failing, so these keys must match the built
// sample or an edit lands in a new, unrelated member.
Json& FirstMod(Json& content) { return content["9cuc-"]["Tools"]["mods-tools-0"]; }
Json& FirstPack(Json& content) { return content["9_jaxyhi"]["Realistic"]["textures-realistic-0"]; }
Json& FirstSkin(Json& content) { return content["-easo"]["Heroes"]["skins-heroes-0"]; }

// Serves both as the file's path below the catalog root and as the item name expected in findings
// about this mod.
const std::string MOD = "mods/source/tools-0.mcaddon";
const std::string PACK = "textures/source/realistic-0.mcpack";
const std::string PACK_ICON = "textures/icons/realistic-0.tex";

// Replaces the pack at this path. The old archive is removed first, so nothing of the sample's own
// pack can remain beside the entries given.
std::string Zip(const fs::path& file, const std::vector<std::pair<std::string, std::string>>& entries) {
    fs::remove(file);
    catalog_gen::Encoders::Zip(file, entries);
    return file.string();
}

// A small manifest where the caller picks both ids, so they can differ ("a", "b") or clash
// ("same", "same"). Json::array is spelled out because a brace list with one element is ambiguous
// and might not become a list.
std::string Manifest(const std::string& headerUuid, const std::string& moduleUuid) {
    return Json({{"format_version", 2}, {"header", {{"name", "P"}, {"uuid", headerUuid}}},
                 {"modules", Json::array({{{"type", "resources"}, {"uuid", moduleUuid}}})}})
        .dump();
}

// Read from the content.json on disk, so it gives the sample's path only as long as the case has
// not edited that member.
std::string SkinPath(const fs::path& root) { return ReadJson(root / "content.json")["-easo"]["Heroes"]["skins-heroes-0"]["b-u2dq25wy"]; }
// The server cases call this after their edit. That works because they change the address or the
// port and leave the name member alone.
std::string ServerName(const fs::path& root, int i) { return ReadJson(root / "servers.json")[size_t(i)]["hbqf7p"]; }

// One row of the table. Break damages a fresh copy of the sample, the tool runs on it with Env,
// and the report must hold a finding that matches File, Item, Rule and Severity together. Severity
// also decides the expected exit status.
struct BrokenCatalog {
    const char* Name;
    /// Breaks the catalog; returns the expected item when it depends on the sample.
    std::function<std::string(const fs::path&)> Break;
    // An empty File means the finding's file is the item itself. Item is used only when Break
    // returns an empty string, and it may be empty too, for findings that name no item.
    std::string File, Item, Rule, Severity;
    // NAME=value settings for the tool's run. They let a case lower a limit instead of making a
    // huge file. The default lets most rows end after the severity.
    std::vector<std::string> Env = {};
    std::string AlsoRule = "";  // a second finding the same fault may bring
};

// Rows use MOD, PACK and PACK_ICON while the table is being built, so those constants must stay
// above it: globals of one file are initialised from top to bottom. Names become test names, so
// they must be unique and hold only letters and digits.
const std::vector<BrokenCatalog> CASES = {
    {"MissingMember", [](const fs::path& r) { Edit(r, "content.json", [](Json& c) { FirstMod(c).erase("b0av"); }); return ""; },
     "content.json", MOD, "missing-member", "error"},
    {"MissingCategory", [](const fs::path& r) { Edit(r, "content.json", [](Json& c) { c.erase("5tr7f7bj0"); }); return ""; },
     "content.json", "seeds", "missing-member", "error"},
    {"NotText", [](const fs::path& r) { Edit(r, "content.json", [](Json& c) { FirstMod(c)["ppj55a1"] = 42; }); return ""; },
     "content.json", MOD, "not-text", "warning"},
    {"PathLeavesItsFolder", [](const fs::path& r) { Edit(r, "content.json", [](Json& c) { FirstPack(c)["g4m8e5"] = "textures/../../outside.tex"; }); return ""; },
     "content.json", PACK, "unsafe-path", "error"},
    {"AbsolutePath", [](const fs::path& r) { Edit(r, "content.json", [](Json& c) { FirstPack(c)["g4m8e5"] = "/" + PACK_ICON; }); return ""; },
     "content.json", PACK, "unsafe-path", "error"},
    {"ControlCharacterInPath", [](const fs::path& r) { Edit(r, "content.json", [](Json& c) { FirstPack(c)["g4m8e5"] = "textures/icons/real\x01istic.tex"; }); return ""; },
     "content.json", PACK, "unsafe-path", "error"},
    {"NamedFileAbsent", [](const fs::path& r) { fs::remove(r / PACK_ICON); return ""; },
     "content.json", PACK, "missing-file", "error"},
    {"TextureDoesNotDecode", [](const fs::path& r) {
         // The last eight bytes are width and height as 32-bit little-endian numbers: 80 00 00 00
         // is 128. That makes 16384 pixels with only 92 bytes in front. A brace list is used
         // because a string literal would end at its first zero byte.
         std::string trailer = {'\x80', 0, 0, 0, '\x80', 0, 0, 0};  // 128 x 128, but far too few payload bytes
         WriteFile(r / PACK_ICON, std::string(92, '\0') + trailer);
         return ""; },
     PACK_ICON, PACK, "image-undecodable", "error"},
    {"TexturePassesTheSizeCaps", [](const fs::path& r) {
         // 20 4e 00 00 is 0x4e20, or 20000, for both sides: 400 million pixels. The 64 bytes in
         // front are far too few as well, yet only image-too-large may be reported, so the size
         // has to be judged before the payload.
         std::string trailer = {'\x20', '\x4e', 0, 0, '\x20', '\x4e', 0, 0};  // 20000 x 20000
         WriteFile(r / PACK_ICON, std::string(64, '\0') + trailer);
         return ""; },
     PACK_ICON, PACK, "image-too-large", "error"},
    {"ImageOverTheDownloadCap", [](const fs::path&) { return ""; },
     PACK_ICON, PACK, "image-too-large", "error", {"BLOCKSHELF_HTTP_MAX_IMAGE_BYTES=1000"}},
    {"SkinOfTheWrongSize", [](const fs::path& r) {
         // A well-formed picture of 32 x 32 pixels with four bytes each, 4096 in all, so nothing
         // but its dimensions can be at fault.
         catalog_gen::Picture small{32, 32, std::vector<uint8_t>(32 * 32 * 4, 200)};
         auto png = catalog_gen::Encoders::Png(small);
         // Overwrites the skin under its existing name and leaves content.json as it was, so the
         // path in it still leads to a file.
         WriteFile(r / SkinPath(r), std::string(png.begin(), png.end()));
         return SkinPath(r); },
     "", "", "skin-size", "error"},
    {"PackIsNoZip", [](const fs::path& r) { WriteFile(r / PACK, "not a zip at all"); return ""; },
     PACK, PACK, "pack-not-zip", "error"},
    {"PackWithoutManifest", [](const fs::path& r) { Zip(r / PACK, {{"pack_icon.png", "x"}, {"sub/manifest.json", Manifest("a", "b")}}); return ""; },
     PACK, PACK, "pack-no-manifest", "error"},
    {"AddonPackWithoutManifest", [](const fs::path& r) { Zip(r / MOD, {{"BP/manifest.json", Manifest("a", "b")}, {"RP/textures/x.png", "x"}}); return ""; },
     MOD, MOD, "pack-no-manifest", "error"},
    {"PackWithEqualUuids", [](const fs::path& r) { Zip(r / PACK, {{"manifest.json", Manifest("same", "same")}}); return ""; },
     PACK, PACK, "pack-same-uuid", "error"},
    {"ManifestWithByteOrderMark", [](const fs::path& r) { Zip(r / PACK, {{"manifest.json", "\xEF\xBB\xBF" + Manifest("a", "b")}}); return ""; },
     PACK, PACK, "pack-bom", "error"},
    {"NameThatCannotBeAPackFile", [](const fs::path& r) {
         // The path is 13 + 300 + 4 = 317 characters long, 304 of them in the file name. No such
         // file is created, which is why this row also allows missing-file.
         std::string path = "skins/source/" + std::string(300, 'a') + ".png";
         Edit(r, "content.json", [&](Json& c) { FirstSkin(c)["b-u2dq25wy"] = path; });
         return path; },
     "content.json", "", "bad-pack-name", "error", {}, "missing-file"},
    {"SameKeyTwice", [](const fs::path& r) {
         // Works on the text, since a parsed JSON object cannot hold the same key twice and Edit
         // would lose the fault.
         std::string text = ReadFile(r / "content.json");
         // Both quoted keys are 14 characters long. Only the first match is replaced; if the
         // sample had no such key, replace would throw and the case would fail instead of testing
         // nothing.
         text.replace(text.find("\"mods-tools-1\""), 14, "\"mods-tools-0\"");
         WriteFile(r / "content.json", text);
         return ""; },
     "content.json", "9cuc-/Tools/mods-tools-0", "duplicate-key", "error"},
    {"SameItemTwice", [](const fs::path& r) { Edit(r, "content.json", [](Json& c) { c["9cuc-"]["Tools"]["mods-tools-1"]["s2n32zr"] = MOD; }); return ""; },
     "content.json", MOD, "duplicate-item", "warning"},
    {"EmptySubgroup", [](const fs::path& r) { Edit(r, "content.json", [](Json& c) { c["9cuc-"]["Empty"] = Json::object(); }); return ""; },
     "content.json", "mods/Empty", "empty-subgroup", "warning"},
    {"JsonOverTheCap", [](const fs::path&) { return ""; },
     "content.json", "", "json-too-large", "error", {"BLOCKSHELF_HTTP_MAX_JSON_BYTES=10000"}},
    {"TextTooLong", [](const fs::path& r) { Edit(r, "content.json", [](Json& c) { FirstMod(c)["lt2c5vyd2"] = std::string(70000, 'x'); }); return ""; },
     "content.json", MOD, "text-too-long", "error"},
    {"NotJson", [](const fs::path& r) { WriteFile(r / "content.json", "{\"9cuc-\": "); return ""; },
     "content.json", "", "json-invalid", "error"},
    {"CatalogFileAbsent", [](const fs::path& r) { fs::remove(r / "names.json"); return ""; },
     "names.json", "", "missing-file", "error"},
    {"ServerAddressInvalid", [](const fs::path& r) { Edit(r, "servers.json", [](Json& s) { s[0]["u82qygu47g"] = "bad host!"; }); return ServerName(r, 0); },
     "servers.json", "", "bad-server-address", "error"},
    {"ServerPortOutOfRange", [](const fs::path& r) { Edit(r, "servers.json", [](Json& s) { s[1]["cxn"] = 70000; }); return ServerName(r, 1); },
     "servers.json", "", "bad-server-port", "error"},
    {"ServerPortNotANumber", [](const fs::path& r) { Edit(r, "servers.json", [](Json& s) { s[2]["cxn"] = "19x32"; }); return ServerName(r, 2); },
     "servers.json", "", "bad-server-port", "error"},
    {"MobNameThatCannotBeAFile", [](const fs::path& r) { Edit(r, "addonmaker.json", [](Json& m) { m["w1vekr_list"][0]["w1vekrf2"] = "../zombie"; }); return ""; },
     "addonmaker.json", "../zombie", "bad-pack-name", "error"},
    {"WallpaperWithoutPath", [](const fs::path& r) { Edit(r, "wallpapers.json", [](Json& w) { w["Wallpaper"][0] = Json::object(); }); return ""; },
     "wallpapers.json", "wallpaper 0", "missing-member", "error"},
};

// GoogleTest finds this by its name and the argument's type and uses it to print the parameter.
// Without it, messages would show the raw bytes of the struct.
void PrintTo(const BrokenCatalog& c, std::ostream* os) { *os << c.Name; }

/// The built sample without its one warning, in a folder of its own.
void CopyCleanSample(const fs::path& to) {
    // Every test damages a copy, so the shared sample stays whole for the others.
    fs::copy(SharedSample().Out, to, fs::copy_options::recursive);
    // Position 5 is tied to the sample's wallpaper list and must move if the list does. Only the
    // entry goes; its image files stay in the folder and bring no finding.
    Edit(to, "wallpapers.json", [](Json& w) { w["Wallpaper"].erase(5); });
}

// Carries no state of its own; it only hands the current row to the test body.
class CatalogToolCheck : public ::testing::TestWithParam<BrokenCatalog> {};

}  // namespace

// The baseline for the table below: its one-fault cases mean something only while the untouched
// copy gives no finding at all.
TEST(CatalogToolCheckClean, ACleanCatalogGivesNoFindingAndExitZero) {
    ScratchFolder work("clean");
    CopyCleanSample(work / "out");
    ToolRun run = RunTool({"check", (work / "out").string()});
    EXPECT_EQ(run.Status, 0) << run.Out;
    // Compares the whole output, so one extra line fails the test.
    EXPECT_EQ(run.Out, "0 errors, 0 warnings\n");
}

TEST_P(CatalogToolCheck, TheFindingNamesTheFileItemAndRule) {
    const BrokenCatalog& c = GetParam();
    ScratchFolder work("broken");
    fs::path root = work / "out";
    CopyCleanSample(root);
    // Has to run before File and Item are settled, as some items, such as a server's name, are
    // known only from the sample.
    std::string item = c.Break(root);
    if (item.empty()) item = c.Item;
    // For SkinOfTheWrongSize both columns are empty, so the returned skin path becomes item and
    // file alike. For ServerPortOutOfRange the item is the returned server name and the file stays
    // servers.json.
    std::string file = c.File.empty() ? item : c.File;
    ToolRun run = RunTool({"check", root.string(), "--json"}, c.Env);
    // Warnings alone leave the exit status at 0; one error makes it 1.
    EXPECT_EQ(run.Status, c.Severity == "error" ? 1 : 0) << run.Out << run.Err;
    Json report = Json::parse(run.Out);
    bool found = false;
    for (const auto& f : report["findings"]) {
        // Several findings of the expected rule are fine, but another rule fails the case unless
        // the row names it in AlsoRule.
        EXPECT_TRUE(f["rule"] == c.Rule || f["rule"] == c.AlsoRule) << "one fault, one kind of finding: " << f.dump();
        // All four values must match within one finding, so two half-right findings do not add up
        // to a pass.
        found = found || (f["file"] == file && f["item"] == item && f["rule"] == c.Rule && f["severity"] == c.Severity);
    }
    EXPECT_TRUE(found) << "expected " << file << " [" << item << "] " << c.Rule << " " << c.Severity << " in " << run.Out;
}

// The row's name ends the test name, as in
// OneFaultEach/CatalogToolCheck.TheFindingNamesTheFileItemAndRule/MissingMember, so a single case
// can be run by filter.
INSTANTIATE_TEST_SUITE_P(OneFaultEach, CatalogToolCheck, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(CatalogToolCheckClean, HumanOutputGroupsFindingsByFile) {
    ScratchFolder work("human");
    fs::path root = work / "out";
    CopyCleanSample(root);
    // Three faults in two files: a boolean where text belongs is a warning, while the unsafe path
    // and port 0 are errors. Hence the closing count of 2 errors and 1 warning.
    Edit(root, "content.json", [](Json& c) { FirstMod(c)["ppj55a1"] = true; });
    Edit(root, "content.json", [](Json& c) { FirstPack(c)["g4m8e5"] = "textures/icons/\x1b[31mred.tex"; });
    Edit(root, "servers.json", [](Json& s) { s[0]["cxn"] = 0; });
    ToolRun run = RunTool({"check", root.string()});
    EXPECT_EQ(run.Status, 1);
    // The warning must stand directly below the file's heading, although the same file also has an
    // error: findings are not sorted by severity here.
    EXPECT_NE(run.Out.find("content.json\n  warning not-text [" + MOD + "]: "), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("servers.json\n  error bad-server-port ["), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("2 errors, 1 warning\n"), std::string::npos) << run.Out;
    // A control character from the catalog is shown, never sent to the terminal.
    EXPECT_EQ(run.Out.find('\x1b'), std::string::npos);
    // The escape byte appears as the four visible characters \x1b, so the path can still be
    // recognised.
    EXPECT_NE(run.Out.find("textures/icons/\\x1b[31mred.tex"), std::string::npos) << run.Out;
}

// Status 2 means the check could not be carried out, as opposed to 1 for a catalog with errors.
TEST(CatalogToolCheckClean, UsageAndAccessProblemsExitTwo) {
    ScratchFolder work("usage");
    // Nothing listens on this port, so the remote case fails on connecting, without any outside
    // network.
    int closedPort = testing_support::ClosedLoopbackPort();
    std::string url = "http://127.0.0.1:" + std::to_string(closedPort);
    struct Case {
        std::vector<std::string> Args;
        std::vector<std::string> Env;
    };
    const std::vector<Case> cases = {
        {{"check"}, {}},
        {{"check", (work / "nowhere").string()}, {}},
        {{"frobnicate"}, {}},
        {{"check", "--remote"}, {"BLOCKSHELF_STORAGE_API_URL=" + url, "BLOCKSHELF_STORAGE_CONTENT_URL=" + url, "BLOCKSHELF_HTTP_CONNECT_TIMEOUT_S=5"}},
        {{"check", work.Path().string(), "--config", (work / "missing.json").string()}, {}},
    };
    // The first and third cases have just one argument, so the message looks at the count before
    // reading the second.
    for (const auto& c : cases) EXPECT_EQ(RunTool(c.Args, c.Env).Status, 2) << c.Args[0] << " " << (c.Args.size() > 1 ? c.Args[1] : "");
}
