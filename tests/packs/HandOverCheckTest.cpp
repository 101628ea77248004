// What is checked before a file leaves the app, how a damaged cached file is set aside,
// and the start-up sweep of what killed pack builds left behind.
#include "app/packs/AddonZipCreator.h"
#include "app/packs/FileZipCreator.h"
#include "app/packs/HandOverCheck.h"
#include "app/packs/PackSweep.h"
#include "engine/gfx/PngCodec.h"
#include "engine/zip/ZipWriter.h"
#include "tests/packs/PackTestSupport.h"

using namespace packs_test;
using app::HandOverCheck;
using app::PackSweep;

namespace {

std::string Png(int w, int h) {
    // Four channels of one value per pixel; the content is irrelevant, only the size counts. The
    // cast comes first so that the whole product is computed as size_t.
    std::vector<uint8_t> pixels(size_t(w) * h * 4, 200);
    auto bytes = engine::PngCodec::Encode(pixels.data(), w, h, 4);
    return std::string(bytes.begin(), bytes.end());
}

TEST(PacksHandOverCheck, ASkinMustBeAPngAtASkinSize) {
    TempDir dir;
    const std::string good = Png(64, 32);
    struct Case {
        std::string name, bytes;
        bool ok;
    } cases[] = {
        {"64x64", Png(64, 64), true},
        {"64x32", good, true},
        {"128x128", Png(128, 128), true},
        {"a picture of another size", Png(100, 60), false},
        {"a huge picture", Png(2048, 2048), false},
        {"empty", "", false},
        {"random bytes", "\x13\x37 this is not an image at all", false},
        {"truncated", good.substr(0, good.size() / 2), false},
        {"a JPEG", "\xff\xd8\xff\xe0" + std::string(200, 'j'), false},
    };
    // Each case overwrites the same file. An empty problem text means the file may go out, so it
    // is compared with the expected verdict.
    for (const Case& c : cases) {
        WriteFile(dir.Path / "skin.png", c.bytes);
        EXPECT_EQ(HandOverCheck::SkinProblem(dir.Path / "skin.png").empty(), c.ok) << c.name;
    }
    // A file that cannot be found has to be reported as a problem too, not pass as having none.
    EXPECT_FALSE(HandOverCheck::SkinProblem(dir.Path / "missing.png").empty());
}

TEST(PacksHandOverCheck, AnItemMustBeAZipAndAPackMustHaveItsManifestAtTheRoot) {
    TempDir dir;
    // Builds a small archive and returns its path, so the table below can call it in place. Close
    // must come before the check, since a writer that is not closed leaves no file.
    auto zip = [&](const std::string& name, std::vector<std::string> entries) {
        const fs::path path = dir.Path / name;
        engine::ZipWriter writer(path);
        for (const auto& e : entries) writer.AddBytes(e, "{}");
        writer.Close();
        return path;
    };
    // The extension decides which rule applies: an archive holding only BP/manifest.json passes as
    // .mcaddon but fails as .mcpack, which needs manifest.json at the root.
    struct Case {
        std::string name;
        fs::path path;
        bool ok;
    } cases[] = {
        {"a pack", zip("good.mcpack", {"manifest.json", "pack_icon.png"}), true},
        {"an addon with packs inside", zip("good.mcaddon", {"BP/manifest.json"}), true},
        {"a world", zip("good.mcworld", {"levelname.txt"}), true},
        {"a pack without a root manifest", zip("bare.mcpack", {"BP/manifest.json"}), false},
        {"zero bytes", [&] { WriteFile(dir.Path / "empty.mcworld", ""); return dir.Path / "empty.mcworld"; }(), false},
        {"random bytes", [&] { WriteFile(dir.Path / "noise.mcaddon", "PK\x03\x04 garbage garbage"); return dir.Path / "noise.mcaddon"; }(), false},
        {"missing", dir.Path / "gone.mcpack", false},
    };
    for (const Case& c : cases) EXPECT_EQ(HandOverCheck::ArchiveProblem(c.path).empty(), c.ok) << c.name;
}

TEST(PacksHandOverCheck, ADamagedFileIsSetAsideSoItIsFetchedAgain) {
    TempDir dir;
    WriteFile(dir.Path / "mods" / "a.mcaddon", "");
    // The target name is already taken by an earlier damaged copy. Setting aside must still
    // succeed, and the older text must be gone afterwards.
    WriteFile(dir.Path / "mods" / "a.mcaddon.damaged", "older");
    EXPECT_TRUE(HandOverCheck::SetAside(dir.Path / "mods" / "a.mcaddon", "zero bytes"));
    EXPECT_FALSE(fs::exists(dir.Path / "mods" / "a.mcaddon"));
    EXPECT_EQ(ReadFile(dir.Path / "mods" / "a.mcaddon.damaged"), "");
    // With nothing to move, the answer is false and no exception is thrown.
    EXPECT_FALSE(HandOverCheck::SetAside(dir.Path / "mods" / "gone.mcaddon", "missing"));
}

TEST(PacksSweep, RemovesWorkFoldersAndArchiveTemporariesAndKeepsFinishedPacks) {
    TempDir root;
    // The folder names come from the creators' own constants, so the sweep is tested against the
    // places where packs are really built.
    const fs::path behaviour = root.Path / app::AddonZipCreator::DIRECTORY_NAME_ROOT;
    const fs::path skins = root.Path / app::FileZipCreator::DIRECTORY_NAME_ROOT;
    WriteFile(behaviour / "Strong Golem.mcpack", "finished");
    WriteFile(behaviour / "Half Built" / "entities" / "entity.json", "{}");
    // A leftover temporary is a pack's file name followed by a dot and six characters.
    // "notes.mcpack.txt" below has only three there and stays.
    WriteFile(behaviour / "Strong Golem.mcpack.Ab12Cd", "");
    WriteFile(skins / "KnightKnight.mcpack", "finished");
    WriteFile(skins / "Knight" / "manifest.json", "{}");
    WriteFile(skins / "KnightKnight.mcpack.x9Y8z7", "");
    WriteFile(skins / "notes.mcpack.txt", "kept: not the writer's temporary name");
    // A link inside a leftover goes as a link; what it points to stays.
    WriteFile(root.Path / "elsewhere" / "precious.txt", "keep");
    fs::create_directory_symlink(root.Path / "elsewhere", behaviour / "Half Built" / "Linked");

    // Leftovers are counted as a whole, not by the files in them: the folders "Half Built" and
    // "Knight" and the two temporaries make 4.
    EXPECT_EQ(PackSweep::RemoveLeftovers(root.Path), 4u);
    EXPECT_EQ(Tree(behaviour), std::vector<std::string>{"Strong Golem.mcpack"});
    EXPECT_EQ(Tree(skins), (std::vector<std::string>{"KnightKnight.mcpack", "notes.mcpack.txt"}));
    EXPECT_EQ(ReadFile(root.Path / "elsewhere" / "precious.txt"), "keep");
    // A root that does not exist counts as nothing to remove, so a first start needs no special
    // handling.
    EXPECT_EQ(PackSweep::RemoveLeftovers(root.Path / "no such folder"), 0u);
}

}  // namespace
