/*
 * Checks the automation commands at two levels: the real program fed a script through the shell,
 * and a driver called directly inside the test process. The script run proves that commands and
 * answers pair up line by line and that the program exits with 0. The in-process tests cover what
 * is awkward to see from outside, namely how object paths resolve and that a refused command
 * leaves the frame count alone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "TestRuntime.h"
#include "engine/host/AutomationDriver.h"
#include "engine/host/ObjectPath.h"

using nlohmann::json;

namespace {

// Writes the script and an empty configuration into dir, runs the program with its streams
// redirected there, and parses the output file line by line. A line on standard output that is not
// JSON makes json::parse throw, which fails the calling test.
std::vector<json> RunScript(const std::filesystem::path& dir, const std::string& script, int* exitCode) {
    std::ofstream(dir / "script.jsonl") << script;
    std::ofstream(dir / "config.json") << "{}";
    // The single quotes keep a path with spaces in one piece. Standard error goes to its own file
    // so that diagnostics cannot mix with the answers.
    std::string cmd = std::string(BLOCKSHELF_BIN_DIR) + "/blockshelf --automation --scene demo --data-dir '" + dir.string() +
                      "' --config '" + (dir / "config.json").string() + "' < '" + (dir / "script.jsonl").string() + "' > '" +
                      (dir / "out.jsonl").string() + "' 2> '" + (dir / "err.txt").string() + "'";
    int status = std::system(cmd.c_str());
    *exitCode = WEXITSTATUS(status);
    std::vector<json> answers;
    std::ifstream out(dir / "out.jsonl");
    for (std::string line; std::getline(out, line);) answers.push_back(json::parse(line));
    return answers;
}

}  // namespace

TEST(Automation, TheRealBinaryAnswersEveryCommandWithOneLine) {
    auto dir = testing_support::MakeTempDir("auto");
    const std::string script =
        R"({"cmd":"frames","n":150})" "\n"
        R"({"cmd":"wait","seconds":1.0})" "\n"
        R"({"cmd":"idle","timeout":2})" "\n"
        R"({"cmd":"tree","path":"","depth":1})" "\n"
        R"({"cmd":"get","path":"Demo/Ticker"})" "\n"
        R"({"cmd":"get","path":"Demo/Nothing"})" "\n"
        "this is not json\n"
        R"({"cmd":"nonsense"})" "\n"
        R"({"cmd":"focus","on":false})" "\n"
        R"({"cmd":"settings","key":"absent"})" "\n"
        R"({"cmd":"inspect","probe":"demo"})" "\n"
        R"({"cmd":"inspect","probe":"unknown"})" "\n"
        R"({"cmd":"log","since":0})" "\n"
        R"({"cmd":"quit"})" "\n";
    int exitCode = -1;
    auto a = RunScript(dir, script, &exitCode);
    EXPECT_EQ(exitCode, 0);
    // Fourteen input lines, the unparsable one included, must give fourteen answers. This is an
    // ASSERT because the checks below index up to 13.
    ASSERT_EQ(a.size(), 14u);
    EXPECT_EQ(a[0]["frame"], 150);
    // The clock carries on from the previous command: 150 frames plus one second at 60 frames each
    // second makes 210.
    EXPECT_EQ(a[1]["frame"], 210);
    EXPECT_EQ(a[2]["idle"], true);
    EXPECT_EQ(a[3]["tree"]["children"][0]["name"], "Demo");
    EXPECT_EQ(a[4]["components"], json::array({"Ticker"}));
    EXPECT_EQ(a[4]["activeInHierarchy"], true);
    // The four failures are a path to no object, the line that is not JSON, an unknown command and
    // an unknown probe. The commands after each still get their answers, so an error does not end
    // the session.
    for (int i : {5, 6, 7, 11}) {
        EXPECT_EQ(a[i]["ok"], false) << i;
        EXPECT_TRUE(a[i]["error"].is_string()) << i;
    }
    EXPECT_EQ(a[8]["ok"], true);
    // A setting that is not there is answered with null, not with an error.
    EXPECT_TRUE(a[9]["value"].is_null());
    EXPECT_EQ(a[10]["ticks"], 3);
    EXPECT_TRUE(a[12]["lines"].is_array());
    EXPECT_EQ(a[13]["ok"], true);
    std::filesystem::remove_all(dir);
}

TEST(Automation, PathsPickRepeatedNamesByIndex) {
    testing_support::TestRuntime rt;
    auto& list = rt.Root().CreateChild("List");
    list.CreateChild("Card");
    auto& second = list.CreateChild("Card");
    second.CreateChild("Label");
    // Indexes count from zero among siblings of the same name, so Card[1] is the second card and
    // Card[2] finds nothing. The empty path is the root itself.
    EXPECT_EQ(engine::ObjectPath::Find(rt.Root(), "List/Card[1]/Label"), &second.GetChild(0));
    EXPECT_EQ(engine::ObjectPath::Find(rt.Root(), "List/Card[2]"), nullptr);
    EXPECT_EQ(engine::ObjectPath::Find(rt.Root(), ""), &rt.Root());
    // The way back writes an index for the repeated name and none for List or Label, which have no
    // namesakes.
    EXPECT_EQ(engine::ObjectPath::Of(second.GetChild(0)), "List/Card[1]/Label");
}

TEST(Automation, NumbersOutOfBoundsOrOfTheWrongKindAreRefusedAndRunNoFrame) {
    testing_support::TestRuntime rt;
    engine::AutomationDriver driver(*rt.Runtime, *rt.Host);
    // The bad values are fractions, negatives, numbers given as text, and sizes far out of range.
    // The largest unsigned 64-bit value is among them because it would turn into -1 if narrowed to
    // a signed type.
    const std::vector<std::string> refused = {
        R"({"cmd":"frames","n":1.5})",        R"({"cmd":"frames","n":-1})",
        R"({"cmd":"frames","n":10000001})",   R"({"cmd":"frames","n":18446744073709551615})",
        R"({"cmd":"frames","n":"3"})",        R"({"cmd":"wait","seconds":1e300})",
        R"({"cmd":"wait","seconds":-0.5})",   R"({"cmd":"wait","seconds":"1"})",
        R"({"cmd":"idle","timeout":1e300})",  R"({"cmd":"tree","path":"","depth":0.5})",
        R"({"cmd":"log","since":-1})",
    };
    for (const auto& line : refused) {
        json a = json::parse(driver.HandleLine(line));
        EXPECT_EQ(a["ok"], false) << line;
        EXPECT_TRUE(a["error"].is_string()) << line;
    }
    // No refused line may have run part of its frames. The two valid commands that follow show the
    // driver still works: 2 frames, then half a second as 30 frames.
    EXPECT_EQ(rt.Scene().Clock().FrameCount(), 0);
    EXPECT_EQ(json::parse(driver.HandleLine(R"({"cmd":"frames","n":2})"))["frame"], 2);
    EXPECT_EQ(json::parse(driver.HandleLine(R"({"cmd":"wait","seconds":0.5})"))["frames"], 30);
}
