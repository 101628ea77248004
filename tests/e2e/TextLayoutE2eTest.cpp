// Labels in many scripts through the real binary: on the menu, a list whose names are
// in many scripts, its detail page and the skin maker, no label overflows its rect and
// no code point lacks a font, in a phone and a desktop window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "AppProcess.h"
#include "EmulatorProcess.h"
#include "SampleCatalogApp.h"

using nlohmann::json;
using testing_support::AppProcess;
using testing_support::EmulatorProcess;

namespace {

// Ends in a slash so that a tile name can be appended. MENU_SCROLL is the ancestor that takes the
// drag.
const std::string MENU = "App/Canvas/Panels/MenuPanel/Content/Groups/Viewport/Content/";
const std::string MENU_SCROLL = "App/Canvas/Panels/MenuPanel/Content/Groups";
const std::string BTN_MENU = "App/Canvas/Chrome/BtnMenu";
const std::string SM = "App/Canvas/Panels/SkinMakerPanel/Content/";

/// Names the first maps of the sample catalog in many scripts.
void RenameMaps(const std::string& contentFile) {
    json content = json::parse(std::ifstream(contentFile));
    // Includes right-to-left scripts, combining marks and emoji. The last name mixes Arabic, Latin
    // letters and a digit in one label.
    const std::vector<std::string> names = {
        "天空之城",   "Крепость Севера", "Ναός του Δία", "قلعة الصحراء", "מבצר המדבר",
        "पहाड़ी किला", "Château de l'Épée", "桜の村と城", "바다 요새",    "Pixel Party 🎉🏰", "قلعة Steve الكبيرة 2"};
    for (auto& [group, subgroups] : content.items()) {
        if (!subgroups.contains("Adventure")) continue;
        // Restarts for each group, so every group with an Adventure subgroup gets the names from
        // the first one on. Items beyond the eleventh keep their own.
        size_t i = 0;
        for (auto& [key, item] : subgroups["Adventure"].items()) {
            if (i >= names.size()) break;
            // The name field is found by its value: the first string in key order that is shorter
            // than 40 bytes and does not start with "maps/". size() counts UTF-8 bytes, not
            // characters.
            for (auto& [field, value] : item.items())
                if (value.is_string() && value.get<std::string>().rfind("maps/", 0) != 0 && value.get<std::string>().size() < 40) {
                    value = names[i];
                    break;
                }
            // Only the first item also gets a long Chinese description, in place of its strings of
            // 40 bytes or more. Its new name takes 12 bytes, four characters of three each, so it
            // is not overwritten here.
            if (i == 0)
                for (auto& [field, value] : item.items())
                    if (value.is_string() && value.get<std::string>().size() >= 40 && value.get<std::string>().rfind("maps/", 0) != 0)
                        value = "这是一座漂浮在云端的城市，有许多隐藏的房间、宝箱和需要解开的谜题，适合和朋友一起探索。";
            ++i;
        }
    }
    std::ofstream(contentFile) << content.dump();
}

class TextLayoutE2e : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        namespace sample = testing_support::sample;
        // The order matters: the names are changed before the emulator starts, the config needs
        // the running emulator, and the app comes last.
        ASSERT_NO_FATAL_FAILURE(sample::WriteCatalog(_folder));
        RenameMaps(_folder.Path() + "/app/content.json");
        _emulator = std::make_unique<EmulatorProcess>(sample::EmulatorArgs(_folder));
        sample::WriteConfig(_folder, *_emulator);
        auto [w, h] = GetParam();
        _app = std::make_unique<AppProcess>(sample::AppArgs(_folder, w, h), _folder.Path() + "/app.log");
        ASSERT_TRUE(sample::StartUpDone(*_app));
    }
    void TearDown() override {
        // SetUp may have stopped before the app was created.
        if (_app) _app->Quit();
    }

    json Send(const json& c) { return testing_support::sample::SendOk(*_app, c); }
    void Tap(const std::string& path) {
        Send({{"cmd", "tap"}, {"path", path}});
        Send({{"cmd", "wait"}, {"seconds", 1.05}});
    }
    void TapGroup(int id) {
        for (int i = 0; i < 8; ++i) {
            // Sent directly and not through Send, because a refused tap is expected while the tile
            // is out of view and only means that the menu must be scrolled.
            if (_app->Send({{"cmd", "tap"}, {"path", MENU + "BtnGroup" + std::to_string(id)}})["ok"] == true) break;
            // The first four drags go one way and the next four go back, so a tile on either side
            // of the starting position can be found.
            Send({{"cmd", "drag"}, {"path", MENU_SCROLL}, {"dx", 0}, {"dy", i < 4 ? 300 : -300}, {"frames", 10}});
            Send({{"cmd", "wait"}, {"seconds", 1}});
        }
        Send({{"cmd", "wait"}, {"seconds", 1.05}});
        // Waiting can start new loads, such as pictures, so idle and time alternate for three
        // rounds.
        for (int i = 0; i < 3; ++i) {
            Send({{"cmd", "idle"}, {"timeout", 20}});
            Send({{"cmd", "wait"}, {"seconds", 0.5}});
        }
    }
    /// Every label on screen fits its rect and has all its glyphs.
    void ExpectLabelsFit(const std::string& where) {
        json texts = Send({{"cmd", "inspect"}, {"probe", "layout"}})["texts"];
        // With no labels reported, the loop below would pass without checking anything.
        EXPECT_GT(texts.size(), 0u) << where;
        for (auto& t : texts) {
            EXPECT_FALSE(t["overflow"].get<bool>()) << where << ": " << t.dump();
            EXPECT_EQ(t["missingGlyphs"], 0) << where << ": " << t.dump();
        }
    }

    // Members are destroyed in reverse order: the app first, then the emulator, and last the
    // folder whose files both use.
    testing_support::TempFolder _folder;
    std::unique_ptr<EmulatorProcess> _emulator;
    std::unique_ptr<AppProcess> _app;
};

TEST_P(TextLayoutE2e, MenuListDetailAndSkinMakerKeepTheirLabelsInside) {
    ExpectLabelsFit("menu");
    TapGroup(1);
    json cards = Send({{"cmd", "inspect"}, {"probe", "list"}})["list"]["cards"];
    ASSERT_FALSE(cards.empty());
    ExpectLabelsFit("maps list");
    // The subgroup pills are relabelled per group and grow to the new names: each name
    // stays whole on one line, as high as the first pill's.
    float oneLine = -1;
    const json bar = Send({{"cmd", "inspect"}, {"probe", "layout"}})["texts"];
    for (auto& t : bar) {
        if (t["path"].get<std::string>().find("BtnSubGroup") == std::string::npos) continue;
        EXPECT_FALSE(t["truncated"].get<bool>()) << t.dump();
        // The fourth value of the drawn rect is its height. The first pill found sets oneLine,
        // which is -1 until then, and the others must match it within one pixel.
        float h = t["drawn"][3].get<float>();
        if (oneLine < 0) oneLine = h;
        EXPECT_NEAR(h, oneLine, 1.0f) << t.dump();
    }
    // Still -1 when no pill was found, so this also catches a bar that is missing.
    EXPECT_GT(oneLine, 0) << "the subgroup bar shows";
    Tap(cards[0]["path"].get<std::string>());
    Send({{"cmd", "idle"}, {"timeout", 20}});
    ExpectLabelsFit("detail page");
    json texts = Send({{"cmd", "inspect"}, {"probe", "layout"}})["texts"];
    bool chinese = false;
    // One matching label is enough. It also shows that the opened card is the map that got the
    // first name and the long description.
    for (auto& t : texts) chinese |= t["text"] == "天空之城";
    EXPECT_TRUE(chinese) << "the detail page shows the Chinese name";
    Tap(BTN_MENU);
    TapGroup(3);
    Tap(SM + "SavedSkins/List/BtnAddNew");
    // Typed text takes another way into a label than catalog data does, so the layout is checked
    // for it too.
    Send({{"cmd", "type"}, {"path", SM + "DrawScreen/TopRow/InputFieldName"}, {"text", "龍の騎士"}});
    Send({{"cmd", "frames"}, {"n", 5}});
    ExpectLabelsFit("skin maker");
}

// The width and height also form the test name, for example 540x960.
INSTANTIATE_TEST_SUITE_P(Sizes, TextLayoutE2e, ::testing::Values(std::make_pair(540, 960), std::make_pair(1440, 900)),
                         [](const auto& info) { return std::to_string(info.param.first) + "x" + std::to_string(info.param.second); });

}  // namespace
