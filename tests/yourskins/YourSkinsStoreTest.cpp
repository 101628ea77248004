// The saved skins on disk: list file form, save, rename, delete, install counter, and
// that no step can lose a skin (unreadable list, crashes during a save).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "app/yourskins/YourSkinsStore.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"

namespace fs = std::filesystem;
using app::DataYourSkins;
using app::JsonContentYourSkins;
using app::YourSkinsStore;
using Bytes = YourSkinsStore::Bytes;

namespace {

// Owns a fresh directory for the length of a test, so that tests share no files.
struct TempRoot {
    fs::path Path;
    TempRoot() {
        std::string pattern = (fs::temp_directory_path() / "bs-yourskins-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the string's own writable
        // buffer, and the pattern then holds the real path.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        Path = pattern;
    }
    ~TempRoot() {
        // The error_code overload keeps a failed removal from throwing out of a destructor.
        std::error_code ec;
        fs::remove_all(Path, ec);
    }
};

// A missing file reads as an empty string, so comparing with non-empty text also proves that the
// file exists.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

Bytes B(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Root is declared before Store, so the directory exists before the store is built and is removed
// after the store is gone.
class YourSkinsStoreTest : public ::testing::Test {
protected:
    TempRoot Root;
    YourSkinsStore Store{Root.Path};

    fs::path Skin(const std::string& file) const { return Root.Path / "yourskins" / file; }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (auto& r : Store.List()) names.push_back(r.name);
        return names;
    }
    // Builds a second store on the same folder and loads it, so a check sees what reached the disk
    // and not what Store holds in memory.
    YourSkinsStore Reloaded() const {
        YourSkinsStore again{Root.Path};
        again.LoadListFromJson();
        return again;
    }
};

}  // namespace

TEST(YourSkinsListFile, IsCompactJsonInTheFixedKeyOrderAndReadsBack) {
    JsonContentYourSkins content;
    content.dataYourSkins = {{"Knight", "/d/yourskins/iconKnight.png", "/d/yourskins/Knight.png", 1}};
    const std::string text = content.ToJson();
    EXPECT_EQ(text,
              R"({"dataYourSkins":[{"name":"Knight","urlPathIcon":"/d/yourskins/iconKnight.png",)"
              R"("localPathSource":"/d/yourskins/Knight.png","idPrefab":1}]})");
    EXPECT_EQ(JsonContentYourSkins::FromJson(text).dataYourSkins, content.dataYourSkins);
    // An earlier writer's file with the members in another order and one missing.
    auto older = JsonContentYourSkins::FromJson(R"({"dataYourSkins":[{"idPrefab":2,"name":"A","localPathSource":"p"}]})");
    ASSERT_EQ(older.dataYourSkins.size(), 1u);
    // The missing urlPathIcon reads as an empty string, and the order of the members does not
    // matter.
    EXPECT_EQ(older.dataYourSkins[0], (DataYourSkins{"A", "", "p", 2}));

    // The nesting sits in a member the list does not use. It still has to end in an exception that
    // can be caught, not in an exhausted stack.
    const std::string deep = R"({"dataYourSkins":[],"x":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    try {
        JsonContentYourSkins::FromJson(deep);
        ADD_FAILURE() << "a list nested 100,000 deep was read";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("nested deeper than 256 levels"), std::string::npos) << e.what();
    }
}

TEST_F(YourSkinsStoreTest, SavingANewSkinWritesBothFilesAndTheRecord) {
    Store.LoadListFromJson();
    Store.SaveSkin(std::nullopt, "Knight", B("skin"), B("icon"), 1);
    EXPECT_EQ(Read(Skin("Knight.png")), "skin");
    EXPECT_EQ(Read(Skin("iconKnight.png")), "icon");
    auto again = Reloaded();
    ASSERT_EQ(again.List().size(), 1u);
    EXPECT_EQ(again.List()[0], (DataYourSkins{"Knight", Skin("iconKnight.png").string(), Skin("Knight.png").string(), 1}));
}

TEST_F(YourSkinsStoreTest, SavingAnOpenedSkinMovesItToTheEndAndRewritesItsFiles) {
    Store.SaveSkin(std::nullopt, "A", B("a1"), B("ia1"), 0);
    Store.SaveSkin(std::nullopt, "B", B("b1"), B("ib1"), 0);
    // Index 0 is the opened skin. Its record leaves the front and is appended, so A, B becomes B,
    // A and the new idPrefab is found at index 1.
    Store.SaveSkin(0, "A", B("a2"), B("ia2"), 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(Read(Skin("A.png")), "a2");
    EXPECT_EQ(Store.List()[1].idPrefab, 1);
}

// The opened skin's own record is replaced, not joined by a second one, and both files under the
// old name go with it.
TEST_F(YourSkinsStoreTest, SavingUnderANewNameRemovesTheOldFiles) {
    Store.SaveSkin(std::nullopt, "A", B("a"), B("ia"), 0);
    Store.SaveSkin(0, "C", B("c"), B("ic"), 0);
    EXPECT_EQ(Names(), std::vector<std::string>{"C"});
    EXPECT_FALSE(fs::exists(Skin("A.png")));
    EXPECT_FALSE(fs::exists(Skin("iconA.png")));
    EXPECT_EQ(Read(Skin("C.png")), "c");
}

TEST_F(YourSkinsStoreTest, ARefusedNameWritesNothing) {
    Store.SaveSkin(std::nullopt, "Knight", B("k"), B("ik"), 0);
    for (std::string bad : {"Knight", "with space", "../evil", ""})
        EXPECT_THROW(Store.SaveSkin(std::nullopt, bad, B("x"), B("ix"), 0), std::invalid_argument) << bad;
    EXPECT_EQ(Names(), std::vector<std::string>{"Knight"});
    EXPECT_EQ(Read(Skin("Knight.png")), "k");
    // "../evil" taken from the yourskins folder would land here, one level up.
    EXPECT_FALSE(fs::exists(Root.Path / "evil.png"));
}

// If a rename changed just the record, B would still point at A.png, and the later save of a new A
// would replace B's pixels with "new".
TEST_F(YourSkinsStoreTest, RenameMovesTheFilesSoALaterSkinUnderTheOldNameLosesNothing) {
    Store.SaveSkin(std::nullopt, "A", B("a"), B("ia"), 0);
    Store.Rename(0, "B");
    EXPECT_EQ(Store.List()[0].localPathSource, Skin("B.png").string());
    EXPECT_EQ(Read(Skin("B.png")), "a");
    Store.SaveSkin(std::nullopt, "A", B("new"), B("inew"), 0);
    EXPECT_EQ(Read(Store.List()[0].localPathSource), "a");
    EXPECT_EQ(Read(Store.List()[0].urlPathIcon), "ia");
    EXPECT_EQ(Read(Store.List()[1].localPathSource), "new");
    EXPECT_EQ(Reloaded().List().size(), 2u);
}

TEST_F(YourSkinsStoreTest, AListFromAnEarlierVersionWhoseRenamedSkinStillUsesTheOldFilesKeepsThem) {
    // An earlier version renamed A to B without moving the files.
    fs::create_directories(Skin(""));
    std::ofstream(Skin("A.png")) << "renamed";
    std::ofstream(Skin("iconA.png")) << "irenamed";
    JsonContentYourSkins old;
    old.dataYourSkins = {{"B", Skin("iconA.png").string(), Skin("A.png").string(), 0}};
    std::ofstream(Root.Path / "ContentYourSkins.json") << old.ToJson();
    Store.LoadListFromJson();
    // The name A is free in the list, but A.png belongs to the record B. The save has to pick
    // other file names, which is why the check below follows the path in the record instead of
    // assuming A.png.
    Store.SaveSkin(std::nullopt, "A", B("new"), B("inew"), 0);
    EXPECT_EQ(Read(Skin("A.png")), "renamed");
    EXPECT_EQ(Read(Store.List()[1].localPathSource), "new");
}

TEST_F(YourSkinsStoreTest, DeleteRemovesRecordAndFilesAndSkipsMissingOnes) {
    Store.SaveSkin(std::nullopt, "A", B("a"), B("ia"), 0);
    Store.SaveSkin(std::nullopt, "B", B("b"), B("ib"), 0);
    // With the icon already gone, the delete has to carry on and still remove the picture and the
    // record.
    fs::remove(Skin("iconA.png"));
    Store.Delete(0);
    EXPECT_EQ(Names(), std::vector<std::string>{"B"});
    EXPECT_FALSE(fs::exists(Skin("A.png")));
    EXPECT_EQ(Reloaded().List().size(), 1u);
}

// Both paths in the record name a file beside the yourskins folder. Deleting the record must leave
// that file alone, since paths read from the list are plain text that may hold anything.
TEST_F(YourSkinsStoreTest, PathsInTheListFileNeverPointADeleteOutsideTheFolder) {
    const fs::path outside = Root.Path / "precious.txt";
    std::ofstream(outside) << "keep";
    JsonContentYourSkins list;
    list.dataYourSkins = {{"X", outside.string(), outside.string(), 0}};
    std::ofstream(Root.Path / "ContentYourSkins.json") << list.ToJson();
    Store.LoadListFromJson();
    Store.Delete(0);
    EXPECT_EQ(Read(outside), "keep");
}

TEST_F(YourSkinsStoreTest, AnUnreadableListIsSetAsideNotOverwritten) {
    // JSON cut off in the middle of a record, as a partly written file would be.
    std::ofstream(Root.Path / "ContentYourSkins.json") << "{\"dataYourSkins\":[{\"name\":";
    Store.LoadListFromJson();
    EXPECT_TRUE(Store.List().empty());
    // This save writes a new list file, so the unreadable one must have been moved away by now or
    // its bytes would be lost.
    Store.SaveSkin(std::nullopt, "A", B("a"), B("ia"), 0);
    // The suffix after the dash is not fixed, so the loop matches by prefix. Exactly one match
    // also shows that the save did not set aside a second file.
    int asides = 0;
    for (auto& e : fs::directory_iterator(Root.Path))
        if (e.path().filename().string().rfind("ContentYourSkins.json.unreadable-", 0) == 0) {
            ++asides;
            EXPECT_EQ(Read(e.path()), "{\"dataYourSkins\":[{\"name\":");
        }
    EXPECT_EQ(asides, 1);
}

// The inner scope saves and closes the first settings store before a second one opens the same
// file, which stands for a restart. Knight has used 0 and 1 by then and goes on with 2, while
// knight keeps its own count because case matters.
TEST_F(YourSkinsStoreTest, InstallsCountPerNameAcrossRestarts) {
    const fs::path file = Root.Path / "settings.json";
    {
        engine::SettingsStore settings(file);
        EXPECT_EQ(YourSkinsStore::NextPackName(settings, "Knight"), "Knight_0");
        EXPECT_EQ(YourSkinsStore::NextPackName(settings, "Knight"), "Knight_1");
        EXPECT_EQ(YourSkinsStore::NextPackName(settings, "knight"), "knight_0");
        settings.Save();
    }
    engine::SettingsStore settings(file);
    EXPECT_EQ(YourSkinsStore::NextPackName(settings, "Knight"), "Knight_2");
}

// A child process saves skins without pause and writes one byte to a pipe after each finished
// save. The parent waits for a chosen number of bytes, kills the child and loads what is on disk.
// The folder is kept between rounds, so later rounds start from whatever earlier kills left.
TEST_F(YourSkinsStoreTest, AKillDuringSavesLeavesTheOldOrTheNewListWhole) {
    Store.SaveSkin(std::nullopt, "Base", B("base"), B("ibase"), 0);
    // The fixed seed repeats the same choices on each run, though the exact moment of a kill still
    // depends on scheduling.
    std::mt19937 random(7);
    for (int round = 0; round < 25; ++round) {
        const size_t before = Reloaded().List().size();
        int done[2];
        ASSERT_EQ(pipe(done), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // With its own read end closed, the child's write fails or raises SIGPIPE once the
            // parent is gone, so the child cannot loop on alone.
            close(done[0]);
            YourSkinsStore store{Root.Path};
            store.LoadListFromJson();
            for (int i = 0;; ++i) {
                // The round number keeps names unique across rounds; a repeated name would be
                // refused as already taken.
                store.SaveSkin(std::nullopt, "S" + std::to_string(round) + "_" + std::to_string(i),
                               Bytes(4096, uint8_t(i)), Bytes(4096, uint8_t(i)), 0);
                char one = 1;
                // _exit stops the child here. Returning into the test runner would run the
                // fixture's clean-up and delete the folder the parent still uses.
                if (write(done[1], &one, 1) != 1) _exit(0);
            }
        }
        // Without this close the parent would hold a write end itself, and its read would block
        // forever if the child died early instead of returning 0.
        close(done[1]);
        // Let a few saves land (none to three), then kill at a random point of the next one.
        const int saves = static_cast<int>(random() % 4);
        for (int k = 0; k < saves; ++k) {
            char one;
            ASSERT_EQ(read(done[0], &one, 1), 1);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 2000));
        kill(child, SIGKILL);
        // Waiting for the child to end makes sure nothing is still writing when the list is
        // loaded.
        waitpid(child, nullptr, 0);
        close(done[0]);
        YourSkinsStore after{Root.Path};
        ASSERT_NO_THROW(after.LoadListFromJson());
        // At least, not exactly: the child may finish more saves between the last byte read and
        // the kill. With 1 skin before and 2 bytes read, the list must hold 3 or more.
        ASSERT_GE(after.List().size(), before + static_cast<size_t>(saves));
        EXPECT_EQ(after.List()[0].name, "Base");
        // A list that names a skin whose picture is missing fails here, so the picture has to be
        // on disk before the list mentions it.
        for (auto& r : after.List()) EXPECT_TRUE(fs::exists(r.localPathSource)) << r.name;
    }
}

// Runs the rename again and again in a child, stopping it after step 1, then step 2, and so on.
// The child exits with 0 when stopped and with 1 when the rename finished first, so the loop ends
// by itself without knowing how many steps there are. The last pass checks an undisturbed rename.
TEST_F(YourSkinsStoreTest, AKillAtAnyStepOfARenameLeavesTheOldOrTheNewSkinWholeAndNoLeftovers) {
    for (int killAt = 1;; ++killAt) {
        SCOPED_TRACE("killed after step " + std::to_string(killAt));
        TempRoot root;
        {
            YourSkinsStore setup{root.Path};
            setup.SaveSkin(std::nullopt, "Knight", B("pixels"), B("icon"), 0);
        }
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            YourSkinsStore store{root.Path};
            store.LoadListFromJson();
            int steps = 0;
            store.afterRenameStep = [&](const char*) {
                if (++steps == killAt) _exit(0);  // as a kill: no clean-up runs
            };
            store.Rename(0, "Paladin");
            _exit(1);  // every step done
        }
        int status = 0;
        waitpid(child, &status, 0);
        // False if a signal ended the child, so a crash is not mistaken for a planned stop.
        ASSERT_TRUE(WIFEXITED(status));
        YourSkinsStore after{root.Path};
        after.LoadListFromJson();
        ASSERT_EQ(after.List().size(), 1u);
        const DataYourSkins& r = after.List()[0];
        EXPECT_TRUE(r.name == "Knight" || r.name == "Paladin") << r.name;
        // Rules out a mixture, such as the new name with the old file.
        EXPECT_EQ(fs::path(r.localPathSource).filename(), r.name + ".png");
        EXPECT_EQ(Read(r.localPathSource), "pixels");
        EXPECT_EQ(Read(r.urlPathIcon), "icon");
        // The start-up removed what the kill left: only the two named files remain.
        EXPECT_EQ(std::distance(fs::directory_iterator(root.Path / "yourskins"), fs::directory_iterator()), 2);
        if (WEXITSTATUS(status) == 1) break;
    }
}

TEST_F(YourSkinsStoreTest, TheStartUpKeepsFilesThatAreNotSecondsOfNamedOnes) {
    Store.SaveSkin(std::nullopt, "Knight", B("pixels"), B("icon"), 0);
    std::ofstream(Skin("Lost.png")) << "only copy";    // e.g. a save killed before its list
    std::ofstream(Skin("Knight~1.png")) << "pixels";   // a killed rename's second
    // The returned store is dropped; the call is made for the clean-up that loading does.
    Reloaded();
    EXPECT_EQ(Read(Skin("Lost.png")), "only copy");
    EXPECT_FALSE(fs::exists(Skin("Knight~1.png")));
    EXPECT_EQ(Read(Skin("Knight.png")), "pixels");
}

// Each operation must put back, or not yet have touched, both the files and the list in memory
// when the list cannot be written.
TEST_F(YourSkinsStoreTest, AFailedListWriteLeavesTheOldStateOfSaveRenameAndDelete) {
    Store.SaveSkin(std::nullopt, "Knight", B("pixels"), B("icon"), 0);
    // A folder where the list file goes: every write of the list fails, as on a full disk.
    fs::remove(Store.ListFile());
    fs::create_directory(Store.ListFile());
    EXPECT_THROW(Store.Rename(0, "Paladin"), engine::IoError);
    EXPECT_EQ(Names(), std::vector<std::string>{"Knight"});
    // The files had to be returned to their old name, not just the record.
    EXPECT_FALSE(fs::exists(Skin("Paladin.png")));
    EXPECT_EQ(Read(Skin("Knight.png")), "pixels");
    EXPECT_THROW(Store.Delete(0), engine::IoError);
    EXPECT_EQ(Names(), std::vector<std::string>{"Knight"});
    // Shows that a delete removes files after the list is written; the other order would leave a
    // record without its picture.
    EXPECT_TRUE(fs::exists(Skin("Knight.png")));
    EXPECT_THROW(Store.SaveSkin(0, "Knight", B("new"), B("inew"), 0), engine::IoError);
    EXPECT_EQ(Names(), std::vector<std::string>{"Knight"});
    EXPECT_EQ(Store.List()[0].localPathSource, Skin("Knight.png").string());
    // Space back: the next save works.
    fs::remove(Store.ListFile());
    // Index 0 is still valid because the failed calls left the single record in place.
    Store.SaveSkin(0, "Knight", B("new"), B("inew"), 0);
    EXPECT_EQ(Read(Skin("Knight.png")), "new");
    EXPECT_EQ(Reloaded().List().size(), 1u);
}
