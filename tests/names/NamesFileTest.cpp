// The names file, the length rules with their limits, and the history's order and capacity.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/names/NameHistory.h"
#include "app/names/NamesFile.h"
#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// The process id keeps test processes running side by side off each other's files, and binary mode
// writes the bytes unchanged. The caller removes the file.
fs::path WriteTemp(const std::string& name, const std::string& text) {
    fs::path p = fs::temp_directory_path() / ("bs-names-" + std::to_string(::getpid()) + "-" + name);
    std::ofstream(p, std::ios::binary) << text;
    return p;
}

TEST(NamesFile, LanguagesAndNamesKeepFileOrderAndTheFirstMemberIsTheName) {
    // Zulu stands before Alpha so that a reader which sorts its keys would fail. "k" serves as
    // well as "n": the first member's value is the name, whatever its key.
    const fs::path file = WriteTemp("ok.json", R"({"5mjyev_list":{"Zulu":[{"n":"Bob","x":"ignored"}],"Alpha":[{"k":"Ann"},{"n":"Cy"}]}})");
    const app::NamesByLanguage names = app::ReadNamesFile(file);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].first, "Zulu");
    EXPECT_EQ(names[0].second, Names{"Bob"});
    EXPECT_EQ(names[1].first, "Alpha");
    EXPECT_EQ(names[1].second, (Names{"Ann", "Cy"}));
    fs::remove(file);
}

TEST(NamesFile, MissingMalformedOrTooDeepFilesAreErrorsThatQuoteNothing) {
    EXPECT_THROW(app::ReadNamesFile(fs::temp_directory_path() / "bs-names-none.json"), std::runtime_error);
    // The required list is present and valid here, so the nesting is what makes the reading fail.
    const std::string deep = R"({"5mjyev_list":{},"x":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // Bytes that are no UTF-8 where the parser stops: the message must not carry them on.
    const std::string invalid = "{\"5mjyev_list\":{\"En\":[{\"n\":\"A\xff\xfe\x1b[2J\"}]}}";
    // The four texts are cut off, lack the required key, nest too deeply and hold invalid bytes.
    for (const std::string& text : {std::string("{"), std::string(R"({"other":{}})"), deep, invalid}) {
        const fs::path file = WriteTemp("bad.json", text);
        try {
            app::ReadNamesFile(file);
            ADD_FAILURE() << text.substr(0, 40) << " was read";
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            // Neither the invalid byte nor the escape character that begins a terminal sequence
            // may reach the message, which is printed or logged as text.
            EXPECT_EQ(message.find('\xff'), std::string::npos) << message;
            EXPECT_EQ(message.find('\x1b'), std::string::npos) << message;
            if (text == deep) {
                EXPECT_NE(message.find("nested deeper than 256 levels"), std::string::npos) << message;
            }
            // The message gives a position in place of the offending text, so the error can still
            // be found.
            if (text == invalid) {
                EXPECT_NE(message.find("line 1, column"), std::string::npos) << message;
            }
        }
        fs::remove(file);
    }
}

TEST(NamesFile, ABadEntryIsLeftOutWithAnErrorNamingItAndTheRestIsListed) {
    // Entries 1, 2 and 3 of En are an empty object, a number and an object whose first member is
    // no string. De is an object where a list belongs, so the whole language is dropped.
    const fs::path file = WriteTemp("entries.json", R"({"5mjyev_list":{"En":[{"n":"Ann"},{},7,{"n":5},{"n":"Bob"}],"De":{"n":"A"},"Fr":[{"n":"Cy"}]}})");
    const uint64_t since = engine::Log::NextIndex();
    const app::NamesByLanguage names = app::ReadNamesFile(file);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], (std::pair<std::string, Names>{"En", {"Ann", "Bob"}}));
    EXPECT_EQ(names[1], (std::pair<std::string, Names>{"Fr", {"Cy"}}));
    std::vector<std::string> errors;
    for (auto& line : engine::Log::Since(since))
        if (line.Level == engine::LogLevel::Error) errors.push_back(line.Text);
    // Stops on a wrong count, because the lines below index up to errors[3].
    ASSERT_EQ(errors.size(), 4u);
    // The number in the message is the entry's place in the file counted from 0, bad entries
    // included, and the errors come in file order.
    for (int i = 0; i < 3; ++i) EXPECT_NE(errors[i].find("5mjyev_list/En/" + std::to_string(i + 1) + ":"), std::string::npos) << errors[i];
    EXPECT_NE(errors[3].find("5mjyev_list/De: not a list"), std::string::npos) << errors[3];
    fs::remove(file);
}

TEST(NamesFile, LengthIsCountedInUtf16Units) {
    // Counting bytes would give 5, 7, 6 and 6 for these four names, so only the first would come
    // out right.
    EXPECT_EQ(app::Utf16Length("Steve"), 5u);
    EXPECT_EQ(app::Utf16Length("J\xC3\xBCrgen"), 6u);           // ü: one unit
    EXPECT_EQ(app::Utf16Length("\xE5\xA4\xAA\xE9\x83\x8E"), 2u);  // two CJK characters
    EXPECT_EQ(app::Utf16Length("Ax\xF0\x9F\x90\xBA"), 4u);        // an emoji is a surrogate pair
}

TEST(NamesFile, RulesLimitsAndHistoryPickNamesInOrder) {
    // Lengths in units are 2, 3, 5, 5, 17, 5, 6 and 6; the names of 2 and 17 units appear in no
    // expected list.
    const Names names = {"Ab", "Abc", "Abcde", "Fives", "Abcdefghijklmnopq", "J\xC3\xBCrgn", "Wolf\xF0\x9F\x90\xBA", "Sixsix"};
    // The rows show rule 0 as at most the length, 1 as exactly and 2 as at least. With hasLength
    // false the rule has no effect, so the length of 0 in that row filters nothing. Names in the
    // history are left out of the result.
    struct Case {
        int rule;
        bool hasLength;
        size_t length;
        Names history;
        Names expected;
    } cases[] = {
        {1, true, 5, {}, {"Abcde", "Fives", "J\xC3\xBCrgn"}},
        {1, true, 6, {}, {"Wolf\xF0\x9F\x90\xBA", "Sixsix"}},
        {0, true, 16, {}, {"Abc", "Abcde", "Fives", "J\xC3\xBCrgn", "Wolf\xF0\x9F\x90\xBA", "Sixsix"}},  // "Ab" below the limit
        {2, true, 6, {}, {"Wolf\xF0\x9F\x90\xBA", "Sixsix"}},                                           // 17 units above it
        {0, true, 3, {}, {"Abc"}},
        {7, true, 3, {"Fives"}, {"Abc", "Abcde", "J\xC3\xBCrgn", "Wolf\xF0\x9F\x90\xBA", "Sixsix"}},   // unknown rule: limits only
        {1, false, 0, {"Abc"}, {"Abcde", "Fives", "J\xC3\xBCrgn", "Wolf\xF0\x9F\x90\xBA", "Sixsix"}},  // empty field: no length rule
        {1, true, 5, {"Abcde", "Fives", "J\xC3\xBCrgn"}, {}},
    };
    for (const Case& c : cases) {
        app::NameFilter filter;
        filter.RuleIndex = c.rule;
        filter.HasLength = c.hasLength;
        filter.Length = c.length;
        EXPECT_EQ(app::FilterNames(names, filter, c.history), c.expected) << "rule " << c.rule << " length " << c.length;
    }
}

TEST(NamesFile, ANameListedTwiceIsShownOnceAtItsFirstPlace) {
    app::NameFilter filter;
    filter.RuleIndex = 1;
    filter.HasLength = true;
    filter.Length = 5;
    EXPECT_EQ(app::FilterNames({"Fives", "Abcde", "Fives", "Abcde", "Fives"}, filter, {}), (Names{"Fives", "Abcde"}));
    // One entry in the history removes every copy of the name, not just the first.
    EXPECT_EQ(app::FilterNames({"Fives", "Abcde", "Fives"}, filter, {"Fives"}), (Names{"Abcde"}));
}

TEST(NameHistory, NewestFirstKeepsDuplicatesAndDropsTheOldestBeyondCapacity) {
    engine::SettingsStore store;
    // Four additions to a history of three leave C, A and B, and the first A falls out.
    for (const char* name : {"A", "B", "A", "C"}) app::name_history::Add(store, 3, name);
    EXPECT_EQ(app::name_history::Get(store, 3), (Names{"C", "A", "B"}));
    EXPECT_EQ(store.GetString("nameGeneratorHistory_0"), "C");
    EXPECT_EQ(store.GetString("nameGeneratorHistory_2"), "B");
    // Asks the store itself, since Get could hide a leftover entry simply by stopping at the
    // capacity.
    EXPECT_FALSE(store.HasKey("nameGeneratorHistory_3"));

    // The gap is in the middle on purpose: Get has to skip it and go on to B, not stop there.
    store.SetString("nameGeneratorHistory_1", "");  // an empty entry counts as none
    EXPECT_EQ(app::name_history::Get(store, 3), (Names{"C", "B"}));
}

}  // namespace
