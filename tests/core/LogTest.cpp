// What reaches the log: control characters written out, secrets masked, every line on disk at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestRuntime.h"
#include "engine/core/Log.h"

namespace {

// NextIndex is the number the next line will get, so one less is the newest line. With nothing
// returned, at throws rather than reading past the end.
std::string LastLine() { return engine::Log::Since(engine::Log::NextIndex() - 1).at(0).Text; }

TEST(Log, ControlCharactersInValuesAreWrittenOutSoNoLineCanBeForged) {
    // Control characters and direction overrides become visible escapes, and invalid UTF-8 is
    // escaped byte by byte. The case with a zero byte passes its length of 8, since a plain
    // literal would end there. Literals are split after a hex escape where the next character
    // would be read as another hex digit.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"name\n[12:00:00.000] [error] forged", "name\\n[12:00:00.000] [error] forged"},
        {"a\rb\tc", "a\\rb\\tc"},
        {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        {std::string("nul\0del\x7f", 8), "nul\\x00del\\x7f"},
        {"csi \xc2\x9b" "2J", "csi \\u009b2J"},
        {"Ünïcødé ключ 😀 \xc2\xa0", "Ünïcødé ключ 😀 \xc2\xa0"},  // printable text stays as it is
        {"bad \xff\xfe end, cut \xe2\x80", "bad \\xff\\xfe end, cut \\xe2\\x80"},  // no UTF-8
        {"abc\xe2\x80\xae" "gpj.exe \xe2\x81\xa6x\xe2\x81\xa9", "abc\\u202egpj.exe \\u2066x\\u2069"},
    };
    for (const auto& [value, logged] : cases) {
        engine::Log::Info("Item: {}", value);
        // The whole line is compared, so anything added or lost around the value fails too.
        EXPECT_EQ(LastLine(), "Item: " + logged);
    }
}

TEST(Log, EveryLineIsInTheFileAsSoonAsItIsWritten) {
    auto dir = testing_support::MakeTempDir("log");
    engine::Log::OpenFile(dir / "app.log");
    engine::Log::RegisterSecret("hunter2-secret");
    engine::Log::Info("an info line right before a crash");
    engine::Log::Info("token hunter2-secret\nnext");
    std::stringstream text;
    // The file is read while the log still has it open, with no flush or close in between, so a
    // line held back in a buffer would be missing.
    text << std::ifstream(dir / "app.log").rdbuf();
    EXPECT_NE(text.str().find("an info line right before a crash"), std::string::npos);
    // Masking and escaping both apply to one value: the secret becomes *** and the line break
    // after it is written as \n.
    EXPECT_NE(text.str().find("token ***\\nnext"), std::string::npos);
    EXPECT_EQ(text.str().find("hunter2"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
