// The cache folder beside the data folder: where it is, and how the files an earlier
// version kept in the data folder move over to it without anything being lost.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "ScopedEnv.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/io/EarlierCacheMove.h"
#include "engine/io/Files.h"
#include "engine/io/DataFolderLock.h"

namespace fs = std::filesystem;
using testing_support::ScopedEnv;

namespace {

// Owns a fresh folder and removes it with everything inside on destruction. Do not copy one: the
// first copy to go would remove the folder the other still uses.
struct TempDir {
    fs::path Path;
    explicit TempDir(const fs::path& under = fs::temp_directory_path()) {
        std::string pattern = (under / "bs-cache-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        Path = pattern;
    }
    ~TempDir() {
        // The error_code form reports a file system error without throwing; an exception leaving a
        // destructor would end the program.
        std::error_code ec;
        fs::remove_all(Path, ec);
    }
};

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A missing file reads as an empty string, so comparing the content also shows that a file did not
// arrive.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Every regular file under a folder with its content, by relative path.
std::map<std::string, std::string> Tree(const fs::path& root) {
    // Folders are not listed, so an empty one left behind does not show here; the tests ask for
    // those by path.
    std::map<std::string, std::string> files;
    // The iterator below would throw on a folder that does not exist.
    if (!fs::exists(root)) return files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) files[fs::relative(e.path(), root).string()] = Read(e.path());
    return files;
}

// The user's own files of the old layout: none of them may move or change.
const std::map<std::string, std::string> USER_FILES = {
    {"settings.json", R"({"version":1,"int":{"fav":1},"float":{},"string":{}})"},
    {"ContentYourSkins.json", "[{\"name\":\"Knight\"}]"},
    {"yourskins/knight.png", "skin pixels"},
    {"AddonMaker/entities/cow.json", "{\"edited\":true}"},
    {"mods-notes.txt", "mine"},
};

// Writes four cache files and the old log among the user's files. mods-notes.txt begins like the
// mods folder but must stay, which a match on name prefixes alone would get wrong.
void WriteOldLayout(const fs::path& data) {
    for (const auto& [name, text] : USER_FILES) Write(data / name, text);
    Write(data / "content.json", "{\"old\":\"content\"}");
    Write(data / "mods/source/a.zip", "zip bytes");
    Write(data / "mods/images/b.png", "png bytes");
    Write(data / "mods/images/deeper/c.png", "more png bytes");
    Write(data / "blockshelf.log", "a line of the earlier version\n");
}

// Files and whole folders, relative to the data folder. WriteOldLayout does not write
// servers.json, so the moves also meet an absent entry, which is no problem to report.
const std::vector<std::string> OLD_CACHE_ENTRIES = {"content.json", "mods/source", "mods/images", "servers.json"};

// Empty paths leave the choice of folder to the runtime; entries names what it moves out of the
// data folder.
std::unique_ptr<engine::Runtime> StartRuntime(const fs::path& data, const fs::path& cache,
                                              std::vector<std::string> entries = {}, bool log = false) {
    engine::RuntimeOptions options;
    options.DataFolder = data;
    options.CacheFolder = cache;
    options.EarlierCacheEntries = std::move(entries);
    options.OpenLogFile = log;
    return std::make_unique<engine::Runtime>(std::move(options));
}

}  // namespace

TEST(CacheFolder, DefaultsToTheXdgCacheHomeAndToTheDataFolderWhenOnlyThatIsGiven) {
    TempDir data, cache;
    {
        // Declared before the runtime, so that both outlive it: locals are destroyed in reverse
        // order.
        ScopedEnv d("XDG_DATA_HOME", data.Path.c_str()), c("XDG_CACHE_HOME", cache.Path.c_str());
        auto rt = StartRuntime({}, {}, {}, /*log=*/true);
        EXPECT_EQ(rt->DataFolder(), data.Path / "blockshelf");
        EXPECT_EQ(rt->CacheFolder(), cache.Path / "blockshelf");
        engine::Log::Info("a line for the cache folder's log");
        // Without the flush the line might not be in the file yet when it is read back.
        engine::Log::Flush();
        EXPECT_NE(Read(cache.Path / "blockshelf" / "blockshelf.log").find("a line for the cache folder's log"),
                  std::string::npos);
        EXPECT_FALSE(fs::exists(data.Path / "blockshelf" / "blockshelf.log"));
    }
    // A run kept in one folder: an explicit data folder holds its cache too, unless told.
    EXPECT_EQ(StartRuntime(data.Path / "one", {})->CacheFolder(), data.Path / "one");
    // The runtime of the statement before was a temporary and is already destroyed, so data/one is
    // not in use by two at once.
    EXPECT_EQ(StartRuntime(data.Path / "one", cache.Path / "two")->CacheFolder(), cache.Path / "two");
}

TEST(CacheFolder, AnEarlierDataFoldersCacheFilesMoveAndTheUsersOwnStayUntouched) {
    TempDir data, cache;
    WriteOldLayout(data.Path);
    // Taken before the start, so the search for the report below skips lines logged by earlier
    // tests.
    const uint64_t since = engine::Log::NextIndex();
    auto rt = StartRuntime(data.Path, cache.Path / "c", OLD_CACHE_ENTRIES, /*log=*/true);
    engine::Log::Info("a line of this run");
    engine::Log::Flush();

    auto dataFiles = Tree(data.Path);
    // The runtime leaves its lock file in the data folder, which would otherwise spoil the
    // comparison with USER_FILES.
    dataFiles.erase(engine::DataFolderLock::FILE_NAME);
    EXPECT_EQ(dataFiles, USER_FILES);
    const auto cached = Tree(cache.Path / "c");
    EXPECT_EQ(cached.at("content.json"), "{\"old\":\"content\"}");
    EXPECT_EQ(cached.at("mods/source/a.zip"), "zip bytes");
    EXPECT_EQ(cached.at("mods/images/b.png"), "png bytes");
    EXPECT_EQ(cached.at("mods/images/deeper/c.png"), "more png bytes");
    const std::string log = cached.at("blockshelf.log");
    EXPECT_LT(log.find("a line of the earlier version"), log.find("a line of this run"));
    EXPECT_FALSE(fs::exists(data.Path / "mods")) << "the emptied folder of the old layout goes";

    bool reported = false;
    // The four are content.json, a.zip, b.png and c.png; the log moves too but is not in this
    // count.
    for (const auto& line : engine::Log::Since(since)) reported |= line.Text.find("Moved 4 cached files") != std::string::npos;
    EXPECT_TRUE(reported);
}

TEST(CacheFolder, AMoveThatFailsHalfWayLosesNothingAndTheNewCopyWins) {
    TempDir data, cache;
    WriteOldLayout(data.Path);
    // A file where the images folder should go stops that entry; one already in the
    // cache is the copy in use.
    Write(cache.Path / "mods/images", "in the way");
    Write(cache.Path / "content.json", "{\"new\":\"content\"}");
    const auto result = engine::EarlierCacheMove::Run(data.Path, cache.Path, OLD_CACHE_ENTRIES);

    EXPECT_EQ(Read(data.Path / "mods/images/b.png"), "png bytes");
    EXPECT_EQ(Read(data.Path / "mods/images/deeper/c.png"), "more png bytes");
    EXPECT_EQ(Read(cache.Path / "mods/images"), "in the way");
    EXPECT_EQ(Read(cache.Path / "mods/source/a.zip"), "zip bytes");
    EXPECT_FALSE(fs::exists(data.Path / "mods/source"));
    EXPECT_EQ(Read(cache.Path / "content.json"), "{\"new\":\"content\"}");
    EXPECT_FALSE(fs::exists(data.Path / "content.json"));
    // Just a.zip counts. The old content.json was deleted in favour of the cache's copy, which is
    // not a move.
    EXPECT_EQ(result.Moved, 1u);
    // One problem stands for the whole mods/images entry, though two files stayed behind.
    ASSERT_EQ(result.Problems.size(), 1u);
    EXPECT_NE(result.Problems[0].find("in the way"), std::string::npos);

    // The next start finishes the move once the way is clear.
    fs::remove(cache.Path / "mods/images");
    // A repeated run is fine: entries that already moved are absent and raise no problem, and mods
    // goes once nothing is left in it.
    EXPECT_TRUE(engine::EarlierCacheMove::Run(data.Path, cache.Path, OLD_CACHE_ENTRIES).Problems.empty());
    EXPECT_EQ(Read(cache.Path / "mods/images/deeper/c.png"), "more png bytes");
    EXPECT_FALSE(fs::exists(data.Path / "mods"));
}

TEST(CacheFolder, EntriesThatClimbOutOrAreLinksAreLeftAlone) {
    TempDir data, cache, outside;
    Write(outside.Path / "secret.txt", "not the cache's");
    // Following this link would carry off secret.txt, a file outside the data folder.
    fs::create_directory_symlink(outside.Path, data.Path / "mods");
    Write(data.Path / "ok.json", "{}");
    // The temporary folders are siblings, so the ../ entry leads to a file that does exist.
    // ok.json comes last to show that entries left alone do not stop the rest.
    const auto result = engine::EarlierCacheMove::Run(
        data.Path, cache.Path, {"../" + outside.Path.filename().string() + "/secret.txt", "/etc/hostname", "mods", "", "ok.json"});
    EXPECT_EQ(Read(outside.Path / "secret.txt"), "not the cache's");
    EXPECT_TRUE(fs::is_symlink(data.Path / "mods"));
    EXPECT_FALSE(fs::exists(cache.Path / "mods"));
    EXPECT_EQ(Read(cache.Path / "ok.json"), "{}");
    EXPECT_EQ(result.Problems.size(), 3u);
}

TEST(CacheFolder, MovesAcrossFileSystemsFileByFileWithNoTemporaryLeft) {
    // A rename cannot cross file systems, so here the files have to be copied and then removed.
    // The test needs /dev/shm and the temporary folder on different devices and is skipped
    // otherwise.
    struct stat shm{}, tmp{};
    if (::stat("/dev/shm", &shm) != 0 || ::stat(fs::temp_directory_path().c_str(), &tmp) != 0 || shm.st_dev == tmp.st_dev)
        GTEST_SKIP() << "no second file system here";
    TempDir data("/dev/shm"), cache;
    WriteOldLayout(data.Path);
    const auto result = engine::EarlierCacheMove::Run(data.Path, cache.Path, OLD_CACHE_ENTRIES);
    EXPECT_TRUE(result.Problems.empty());
    // Compares the whole tree, so a temporary copy left behind would show up as an extra file.
    EXPECT_EQ(Tree(cache.Path), (std::map<std::string, std::string>{{"content.json", "{\"old\":\"content\"}"},
                                                                    {"mods/images/b.png", "png bytes"},
                                                                    {"mods/images/deeper/c.png", "more png bytes"},
                                                                    {"mods/source/a.zip", "zip bytes"}}));
    auto left = Tree(data.Path);
    left.erase("blockshelf.log");  // not an entry here: only the runtime adds the log
    EXPECT_EQ(left, USER_FILES);
}
