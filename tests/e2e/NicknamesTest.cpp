// The nickname generator through the real binary on the sample names file.
#include "PagesSession.h"

#include <fstream>
#include <set>

#include "app/names/NamesFile.h"

namespace {

using nlohmann::json;

// Object paths, in one place for the navigation's layout.
const std::string OPEN_NICKNAMES = "App/Canvas/Panels/MenuPanel/Content/Groups/Viewport/Content/BtnGroup11";
// Ends in a slash so that names can be appended, while RESULT_LINES ends without an index:
// RESULT_LINES + "[0]" is the first line.
const std::string GENERATOR = "App/Canvas/Panels/NicknamesPanel/Content/Generator/";
const std::string LENGTH = GENERATOR + "Controls/Length";
const std::string GENERATE = GENERATOR + "Controls/BtnGenerate";
const std::string RESULT_LINES = GENERATOR + "Results/Viewport/Content/Line";

// Each test starts its own app with Start() and ends it with Quit(), whose result of 0 is part of
// the test. What a test changes under AppRoot() has to be written before Start().
class Nicknames : public testing_support::PagesSession {
protected:
    json Generator() { return Probe("nicknames")["generator"]; }
    // The limits are applied when the edit ends, so typing alone is not enough. The text returned
    // is what the field holds afterwards: "2" comes back as "3".
    std::string SetLength(const std::string& text) {
        Send({{"cmd", "type"}, {"path", LENGTH}, {"text", text}});
        return Send({{"cmd", "endedit"}, {"path", LENGTH}})["text"];
    }
    // Runs the app's own reader and filter on the same names file, so a comparison with it checks
    // that the page passes on the right language, rule, length and history, not that the filter
    // itself is right. A label that is not in the file gives an empty list.
    std::vector<std::string> Expected(const std::string& language, int rule, size_t length, const std::vector<std::string>& history) {
        for (auto& [label, names] : app::ReadNamesFile(AppRoot() + "/names.json"))
            if (label == language) {
                app::NameFilter filter;
                filter.RuleIndex = rule;
                filter.HasLength = true;
                filter.Length = length;
                return app::FilterNames(names, filter, history);
            }
        return {};
    }
};

TEST_F(Nicknames, LimitsAreReportedAndCorrectedAndAnEmptyFieldDisablesGenerate) {
    Start();
    Tap(OPEN_NICKNAMES);
    Send({{"cmd", "frames"}, {"n", 2}});
    json g = Generator();
    EXPECT_EQ(Probe("nicknames")["screen"], "Generator");
    std::vector<std::string> labels;
    for (auto& [label, names] : app::ReadNamesFile(AppRoot() + "/names.json")) labels.push_back(label);
    EXPECT_EQ(g["languages"].get<std::vector<std::string>>(), labels);
    // Ready at the first tap: a default length, and panels that say what to do.
    EXPECT_EQ(g["length"], "8");
    EXPECT_EQ(g["generateInteractable"], true);
    EXPECT_EQ(g["resultsEmptyState"], "Pick a language and a length, then press Generate");
    EXPECT_EQ(g["historyEmptyState"], "Names you tap to copy are kept here");

    // The accepted lengths are 3 to 16: 2 is raised to 3 and 40 is lowered to 16, and each toast
    // names the first value outside the range, 2 and 17. An empty field is not corrected and adds
    // no toast; it only turns the button off.
    EXPECT_EQ(SetLength("2"), "3");
    EXPECT_EQ(SetLength("40"), "16");
    EXPECT_EQ(Generator()["generateInteractable"], true);
    EXPECT_EQ(SetLength(""), "");
    EXPECT_EQ(Generator()["generateInteractable"], false);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"Value must be greater than 2", "Value must be less than 17"}));
    EXPECT_EQ(app->Quit(), 0);
}

TEST_F(Nicknames, GeneratedNamesFollowTheRuleAndACopiedNameLeavesTheResultsForTheHistory) {
    Start();
    Tap(OPEN_NICKNAMES);
    Send({{"cmd", "frames"}, {"n", 2}});
    SetLength("5");
    Tap(GENERATE);
    Send({{"cmd", "frames"}, {"n", 2}});
    json g = Generator();
    const auto atMost5 = Expected("English", 0, 5, {});
    ASSERT_FALSE(atMost5.empty());
    EXPECT_EQ(g["results"].get<std::vector<std::string>>(), atMost5);
    EXPECT_EQ(g["resultsEmptyState"], nullptr);
    EXPECT_EQ(g["historyEmptyState"], "Names you tap to copy are kept here");

    Tap(RESULT_LINES + "[0]");
    EXPECT_EQ(Clipboard(), atMost5[0]);
    Tap(RESULT_LINES + "[1]");
    Send({{"cmd", "frames"}, {"n", 2}});
    g = Generator();
    // The newest copy stands first, on the page and in the settings, where index 0 holds the
    // second name tapped.
    EXPECT_EQ(g["history"].get<std::vector<std::string>>(), (std::vector<std::string>{atMost5[1], atMost5[0]}));
    EXPECT_EQ(g["historyLines"][0]["text"], atMost5[1]);
    EXPECT_EQ(g["historyLines"][1]["shown"], true);
    EXPECT_EQ(g["historyLines"][2]["shown"], false);
    EXPECT_EQ(g["historyEmptyState"], nullptr);
    EXPECT_EQ(Send({{"cmd", "settings"}, {"key", "nameGeneratorHistory_0"}})["value"], atMost5[1]);

    Tap(GENERATE);
    Send({{"cmd", "frames"}, {"n", 2}});
    EXPECT_EQ(Generator()["results"].get<std::vector<std::string>>(), Expected("English", 0, 5, {atMost5[1], atMost5[0]}));
    EXPECT_EQ(app->Quit(), 0);
}

TEST_F(Nicknames, TwoToastsQueueAndNeitherCoversAButtonOrAResult) {
    Start();
    Tap(OPEN_NICKNAMES);
    Send({{"cmd", "frames"}, {"n", 2}});
    Tap(GENERATE);  // results fill the list at the bottom of the page
    Send({{"cmd", "frames"}, {"n", 2}});
    ASSERT_FALSE(Generator()["results"].empty());
    SetLength("2");
    // Follows the first correction without a wait, so its toast is asked for while the first is
    // still on screen.
    SetLength("40");
    std::vector<std::string> controls = {GENERATE, LENGTH, GENERATOR + "Controls/BtnSearch", GENERATOR + "Controls/Language",
                                         GENERATOR + "HistoryHeadline/Toggle", "App/Canvas/Chrome/BtnMenu"};
    for (int i = 0; i < 8; ++i) controls.push_back(RESULT_LINES + "[" + std::to_string(i) + "]");
    // Gives the path of the first control that the toast overlaps, or an empty string. Rects are
    // x, y, width, height. Two are apart when one begins at or beyond the other's end on either
    // axis, so touching edges do not count: a toast from 100 to 150 is apart from a control that
    // begins at 150.
    const auto covers = [&](const json& toast) {
        const json& t = toast["rect"];
        for (const std::string& path : controls) {
            const json c = Get(path);
            if (!c.value("activeInHierarchy", false)) continue;
            const json& r = c["rect"];
            const bool apart = t[0].get<float>() >= r[0].get<float>() + r[2].get<float>() || r[0].get<float>() >= t[0].get<float>() + t[2].get<float>() ||
                               t[1].get<float>() >= r[1].get<float>() + r[3].get<float>() || r[1].get<float>() >= t[1].get<float>() + t[3].get<float>();
            if (!apart) return path;
        }
        return std::string();
    };
    // The first shows alone; the second waits for it, then shows in its turn.
    std::vector<std::string> seen;
    // Only changes of text are recorded, and the overlap is checked in the first frame of each
    // toast. The loop ends at the third entry, the empty text after both toasts, or after 600
    // frames. A gap between the toasts would put an empty text second and fail the comparison
    // below.
    for (int frame = 0; frame < 600 && seen.size() < 3; ++frame) {
        const json toast = Send({{"cmd", "toastshown"}})["toast"];
        const std::string text = toast.is_null() ? "" : toast["text"].get<std::string>();
        if (seen.empty() || seen.back() != text) {
            seen.push_back(text);
            if (!toast.is_null()) { EXPECT_EQ(covers(toast), "") << text << " " << toast.dump(); }
        }
        Send({{"cmd", "frames"}, {"n", 1}});
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Value must be greater than 2", "Value must be less than 17", ""}));
    EXPECT_EQ(app->Quit(), 0);
}

TEST_F(Nicknames, WhenEveryMatchingNameIsInTheHistoryNameNotFoundKeepsTheResults) {
    Start();
    Tap(OPEN_NICKNAMES);
    Send({{"cmd", "frames"}, {"n", 2}});
    SetLength("3");  // at most 3, with the lower limit 3: names of exactly 3 units
    const auto shortOnes = Expected("English", 0, 3, {});
    // A name that stands in the file twice is one entry here, since one copy is enough to keep
    // both out of later results.
    std::set<std::string> distinct(shortOnes.begin(), shortOnes.end());
    ASSERT_LE(distinct.size(), 5u);  // they all fit in the history
    for (size_t i = 0; i < distinct.size(); ++i) {
        Tap(GENERATE);
        Send({{"cmd", "frames"}, {"n", 2}});
        Tap(RESULT_LINES + "[0]");  // copying puts the name into the history
    }
    const json listed = Generator()["results"];
    Tap(GENERATE);
    Send({{"cmd", "frames"}, {"n", 2}});
    EXPECT_EQ(Generator()["results"], listed);
    EXPECT_EQ(Toasts().back(), "Name not found");
    EXPECT_EQ(app->Quit(), 0);
}

// 400 names, all of one length: far more than a screen. Lines are made as the list is
// scrolled, every name gets one in order, and a new Generate starts from a few again.
TEST_F(Nicknames, ALongResultListMakesItsLinesAsItIsScrolledToTheEnd) {
    // "Name1000" to "Name1399" are eight characters each, so the length set below lets all 400
    // through.
    json names = json::array();
    std::vector<std::string> all;
    for (int i = 0; i < 400; ++i) {
        all.push_back("Name" + std::to_string(1000 + i));
        names.push_back({{"n", all.back()}});
    }
    const std::string file = AppRoot() + "/names.json";
    const std::string root = ReadJson(file).begin().key();  // the member the app reads
    // Replaces the published names before the app starts, under the same top member the file had.
    std::ofstream(file) << json{{root, {{"English", names}}}}.dump();
    Start();
    Tap(OPEN_NICKNAMES);
    Send({{"cmd", "frames"}, {"n", 2}});
    SetLength("8");
    Tap(GENERATE);
    Send({{"cmd", "frames"}, {"n", 3}});
    json g = Generator();
    EXPECT_EQ(g["results"].get<std::vector<std::string>>(), all);
    const size_t first = g["resultLines"];
    EXPECT_GE(first, 10u);  // at least a screenful at once
    EXPECT_LT(first, all.size());

    size_t lines = first;
    // Goes on until every name has its line; the limit of 200 drags ends the loop if the count
    // stops growing. Scrolling may add lines but must not take any away.
    for (int drag = 0; drag < 200 && lines < all.size(); ++drag) {
        Send({{"cmd", "drag"}, {"path", GENERATOR + "Results"}, {"dy", 1500}, {"frames", 5}});
        Send({{"cmd", "frames"}, {"n", 2}});
        const size_t now = Generator()["resultLines"];
        ASSERT_GE(now, lines);
        lines = now;
    }
    ASSERT_EQ(lines, all.size());
    // Three samples: a line made at once, the first one made by scrolling, whose index is the old
    // line count, and the last.
    for (size_t i : {size_t(0), first, all.size() - 1})
        EXPECT_EQ(Get(RESULT_LINES + "[" + std::to_string(i) + "]")["text"], all[i]) << i;

    Tap(GENERATE);
    Send({{"cmd", "frames"}, {"n", 3}});
    g = Generator();
    EXPECT_GE(g["resultLines"], 10u);
    EXPECT_LE(g["resultLines"], first);
    EXPECT_EQ(app->Quit(), 0);
}

}  // namespace
