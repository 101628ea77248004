/*
 * Checks how the key-value store behaves in memory and on disk: typed reads with defaults, saving
 * and rereading, refusal of bad keys and values, and recovery from damaged files. Tests that touch
 * the disk work in a temporary folder of their own and usually open a second store on the same
 * path, so that what they read comes from the file. Damaged input is written directly with Files,
 * as the setters would not produce it. One test kills a saving child process again and again to
 * show that a save is all or nothing.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <set>

#include "TestRuntime.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"

namespace fs = std::filesystem;
using engine::SettingsStore;

TEST(SettingsStore, AnyStringIsAKeyAndValuesSurviveASave) {
    auto dir = testing_support::MakeTempDir("settings");
    const std::vector<std::string> keys = {
        "mods/icons/a b.png", "seed \"quoted\" text", "line\nfeed", "Ünïcødé ключ 😀", "", "nameGeneratorHistory_0"};
    {
        // Scoped so that the writing store is gone before the file is read again.
        SettingsStore store(dir / "settings.json");
        int i = 0;
        for (auto& k : keys) store.SetInt(k, ++i);
        store.SetString("text", "value with \"quotes\" and \\ and \n");
        store.Save();
    }
    SettingsStore reread(dir / "settings.json");
    int i = 0;
    // Counts up in the same order as the writing loop, so each key must return its own number; two
    // keys confused by escaping would show as a wrong value.
    for (auto& k : keys) EXPECT_EQ(reread.GetInt(k), ++i) << k;
    EXPECT_EQ(reread.GetString("text"), "value with \"quotes\" and \\ and \n");
    fs::remove_all(dir);
}

TEST(SettingsStore, GetReturnsTheDefaultForAbsentKeysAndOtherTypes) {
    SettingsStore store;
    store.SetString("s", "x");
    store.SetInt("i", 3);
    // A key holds one value of one type. Asking for another type gives the caller's default, with
    // no conversion and no error.
    EXPECT_EQ(store.GetInt("s", 7), 7);
    EXPECT_EQ(store.GetString("i", "d"), "d");
    EXPECT_EQ(store.GetInt("absent", -1), -1);
    store.SetInt("s", 5);  // replaces a value of another type
    EXPECT_EQ(store.GetInt("s"), 5);
    store.DeleteKey("s");
    EXPECT_FALSE(store.HasKey("s"));
    // The bytes FF and FE cannot occur in UTF-8, so the string is refused when it is set and not
    // later during a save.
    EXPECT_THROW(store.SetString("bad", std::string("\xff\xfe")), std::invalid_argument);
}

TEST(SettingsStore, AnUnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    auto dir = testing_support::MakeTempDir("settings");
    engine::Files::WriteAllText(dir / "settings.json", "{ not json");
    SettingsStore store(dir / "settings.json");
    EXPECT_EQ(store.Count(), 0u);
    auto files = engine::Files::ListFiles(dir);
    ASSERT_EQ(files.size(), 1u);
    // The file is renamed with a suffix and its bytes are kept, so a user's damaged settings can
    // still be recovered by hand.
    EXPECT_NE(files[0].filename().string().find("settings.json.unreadable-"), std::string::npos);
    EXPECT_EQ(engine::Files::ReadAllText(files[0]), "{ not json");
    fs::remove_all(dir);
}

TEST(SettingsStore, AFileNestedTooDeepIsUnreadableAndSaysSo) {
    auto dir = testing_support::MakeTempDir("settings");
    // The brackets balance, so the text is well-formed JSON and only its depth, 100000 against a
    // limit of 256, makes it unreadable.
    const std::string deep = R"({"version":1,"int":{},"float":{},"string":{},"x":)" + std::string(100000, '[') +
                             std::string(100000, ']') + "}";
    engine::Files::WriteAllText(dir / "settings.json", deep);
    const uint64_t since = engine::Log::NextIndex();
    SettingsStore store(dir / "settings.json");
    EXPECT_EQ(store.Count(), 0u);
    bool said = false;
    for (auto& line : engine::Log::Since(since)) said = said || line.Text.find("nested deeper than 256 levels") != std::string::npos;
    EXPECT_TRUE(said);
    EXPECT_FALSE(fs::exists(dir / "settings.json"));  // set aside, as any unreadable file
    fs::remove_all(dir);
}

TEST(SettingsStore, AProcessKilledDuringASaveKeepsTheLastSavedStateWhole) {
    auto dir = testing_support::MakeTempDir("settings");
    const fs::path file = dir / "settings.json";
    // A fixed seed repeats the same sequence of delays in each run, though where a kill lands
    // still depends on scheduling.
    std::mt19937 rng(12345);
    for (int round = 0; round < 40; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SettingsStore store(file);
            // The child continues from the counter on disk and never leaves this loop, so it
            // cannot fall through into the rest of the test; SIGKILL is what ends it.
            for (int64_t i = store.GetInt("counter") + 1;; ++i) {
                store.SetInt("counter", i);
                // Payload length and check both follow from i, so a file mixing two saves would
                // not add up. For i = 1000 the payload is 20023 bytes of 'm' and check is 7000.
                // The changing length also makes successive files differ in size.
                store.SetString("payload", std::string(20000 + i % 977, static_cast<char>('a' + i % 26)));
                store.SetInt("check", i * 7);
                store.Save();
            }
        }
        // Between 1 and just under 21 ms, so that kills fall at different points of the save loop.
        usleep(1000 + rng() % 20000);
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so that nothing is still writing when the file is
        // opened below.
        waitpid(child, &status, 0);

        SettingsStore store(file);
        int64_t counter = store.GetInt("counter", -1);
        ASSERT_GE(store.Count(), 0u);
        // -1 means the child was killed before any save had finished, which leaves nothing to
        // compare.
        if (counter >= 0) {
            EXPECT_EQ(store.GetInt("check"), counter * 7) << "round " << round;
            EXPECT_EQ(store.GetString("payload").size(), static_cast<size_t>(20000 + counter % 977));
        }
        // Nothing was moved aside: every state on disk was whole.
        for (auto& f : engine::Files::ListFiles(dir))
            EXPECT_EQ(f.filename().string().find("unreadable"), std::string::npos) << f;
    }
    fs::remove_all(dir);
}

TEST(SettingsStore, AnIntegerOutOfRangeReadsAsAbsentAndTheRestIsKept) {
    auto dir = testing_support::MakeTempDir("settings");
    // The unsigned value is 2^64 - 1, beyond int64, and 2.5 is no integer. The two limits must
    // come back exact, which a detour through double would spoil: 9223372036854775807 would round
    // up to 2^63.
    engine::Files::WriteAllText(dir / "settings.json", R"({"version":1,"int":{
        "big":1e30, "negative":-1e30, "unsigned":18446744073709551615, "half":2.5,
        "max":9223372036854775807, "min":-9223372036854775808, "one":1},"float":{},"string":{}})");
    SettingsStore store(dir / "settings.json");
    for (const char* absent : {"big", "negative", "unsigned", "half"}) EXPECT_FALSE(store.HasKey(absent)) << absent;
    EXPECT_EQ(store.GetInt("max"), INT64_MAX);
    EXPECT_EQ(store.GetInt("min"), INT64_MIN);
    EXPECT_EQ(store.GetInt("one"), 1);
    // Bad entries are dropped one by one. Only a file that cannot be read as a whole is moved
    // away, so the original is still the single file here.
    EXPECT_EQ(engine::Files::ListFiles(dir).size(), 1u);  // not set aside
    fs::remove_all(dir);
}

TEST(SettingsStore, TwoUnreadableFilesInOneSecondAreBothKeptAside) {
    auto dir = testing_support::MakeTempDir("settings");
    engine::Files::WriteAllText(dir / "settings.json", "first");
    SettingsStore first(dir / "settings.json");
    // The first store has already moved its file aside, so this creates a new settings.json. The
    // second move must then pick a name that is still free, or it would overwrite the first copy.
    engine::Files::WriteAllText(dir / "settings.json", "second");
    SettingsStore second(dir / "settings.json");
    std::set<std::string> texts;
    for (auto& f : engine::Files::ListFiles(dir)) texts.insert(engine::Files::ReadAllText(f));
    // Comparing contents as a set leaves the generated names and the listing order out of the
    // test.
    EXPECT_EQ(texts, (std::set<std::string>{"first", "second"}));
    fs::remove_all(dir);
}

TEST(SettingsStore, AKeyOverTheLimitIsRefusedOnSetAndDroppedOnLoad) {
    auto dir = testing_support::MakeTempDir("settings");
    // One byte over the limit; the same key exactly at the limit is accepted below.
    const std::string longKey(SettingsStore::MAX_KEY_BYTES + 1, 'k');
    SettingsStore store;
    EXPECT_THROW(store.SetInt(longKey, 1), std::invalid_argument);
    EXPECT_THROW(store.SetString(longKey, "v"), std::invalid_argument);
    EXPECT_NO_THROW(store.SetInt(std::string(SettingsStore::MAX_KEY_BYTES, 'k'), 1));
    // Written by hand because the setters refuse such a key. Loading drops that one entry and
    // keeps its neighbour.
    engine::Files::WriteAllText(dir / "settings.json",
                                R"({"version":1,"int":{")" + longKey + R"(":1,"short":2},"float":{},"string":{}})");
    SettingsStore loaded(dir / "settings.json");
    EXPECT_FALSE(loaded.HasKey(longKey));
    EXPECT_EQ(loaded.GetInt("short"), 2);
    fs::remove_all(dir);
}

TEST(SettingsStore, AnOlderSnapshotWrittenLateNeverReplacesANewerOne) {
    auto dir = testing_support::MakeTempDir("settings");
    SettingsStore store(dir / "settings.json");
    store.SetInt("n", 1);
    // Holds n = 1 while the store moves on, like a background write that was prepared early and is
    // carried out late.
    auto older = store.TakeSnapshot();
    store.SetInt("n", 2);
    store.Save();
    EXPECT_FALSE(store.Dirty());
    // Save has already written n = 2, so the writer must recognise this snapshot as older and
    // leave the file alone.
    store.SnapshotWriter()(older);
    EXPECT_EQ(SettingsStore(dir / "settings.json").GetInt("n"), 2);
    store.SetInt("n", 3);
    EXPECT_TRUE(store.Dirty());
    fs::remove_all(dir);
}
