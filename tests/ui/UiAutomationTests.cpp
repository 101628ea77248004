// The toolkit's automation commands, driven through the driver's JSON lines on the
// widgets scene.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/host/AutomationDriver.h"
#include "engine/host/ObjectPath.h"
#include "engine/host/window/UiAutomation.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetsScene.h"
#include "tests/ui/DrivenWidgets.h"
#include "tests/ui/UiTestRuntime.h"

namespace {

using Json = nlohmann::json;

// Ends in a slash so that a control's own path can be appended directly.
const std::string LIST = "Canvas/Panels/Widgets/Scroll/Viewport/Content/";

using Driven = ui_test::DrivenWidgets;

// A tap's answer tells apart the object that took it ("target") and the one that reacted
// ("clicked"). An enabled button is both; a disabled one still takes the tap, but its "clicked" is
// null. A path that finds nothing gives ok false.
TEST(UiAutomation, TapAnswersWhoTookItAndClicks) {
    Driven d;
    Json a = d.Send({{"cmd", "tap"}, {"path", LIST + "Buttons/Button"}});
    EXPECT_TRUE(a["ok"]);
    EXPECT_EQ(a["target"], LIST + "Buttons/Button");
    EXPECT_EQ(a["clicked"], LIST + "Buttons/Button");
    EXPECT_EQ(d.Send({{"cmd", "get"}, {"path", LIST + "Buttons/Button/Label"}})["text"], "Tapped 1");

    a = d.Send({{"cmd", "tap"}, {"path", LIST + "Buttons/Disabled"}});
    EXPECT_EQ(a["target"], LIST + "Buttons/Disabled");
    EXPECT_TRUE(a["clicked"].is_null());
    EXPECT_EQ(d.Send({{"cmd", "get"}, {"path", LIST + "Buttons/Disabled"}})["interactable"], false);

    a = d.Send({{"cmd", "tap"}, {"path", "Canvas/Nowhere"}});
    EXPECT_FALSE(a["ok"]);
}

TEST(UiAutomation, GetReportsRectStateAndGroupAlpha) {
    Driven d;
    Json t = d.Send({{"cmd", "get"}, {"path", LIST + "Toggles/Toggle0"}});
    EXPECT_EQ(t["isOn"], true);
    ASSERT_EQ(t["rect"].size(), 4u);
    // Index 2 is the width, reported in screen pixels rather than canvas units.
    EXPECT_NEAR(t["rect"][2].get<float>(), 300, 1);  // 600 units at scale 0.5
    // Turning Toggle2 on must turn Toggle0 off, though only Toggle2 was tapped.
    d.Send({{"cmd", "tap"}, {"path", LIST + "Toggles/Toggle2"}});
    EXPECT_EQ(d.Send({{"cmd", "get"}, {"path", LIST + "Toggles/Toggle0"}})["isOn"], false);
    EXPECT_EQ(d.Send({{"cmd", "get"}, {"path", LIST + "SliderRow/Slider"}})["value"], 40);
    EXPECT_EQ(d.Send({{"cmd", "get"}, {"path", LIST + "Images/Raw"}})["texture"], "checker");
    Json faded = d.Send({{"cmd", "get"}, {"path", LIST + "Faded/Button"}});
    EXPECT_FLOAT_EQ(faded["alpha"].get<float>(), 0.5f);
    EXPECT_EQ(faded["interactable"], false);
}

TEST(UiAutomation, TypeEndEditAndClipboard) {
    Driven d;
    Json a = d.Send({{"cmd", "type"}, {"path", LIST + "DigitsRow/Digits"}, {"text", "12ab345678"}});
    // Letters are dropped before the length limit counts: "12ab345678" becomes "12345678" and is
    // then cut to six digits. Cutting first would leave "12ab34", and so only "1234".
    EXPECT_EQ(a["text"], "123456");
    a = d.Send({{"cmd", "endedit"}, {"path", LIST + "DigitsRow/Digits"}});
    EXPECT_EQ(a["ended"], true);
    d.Send({{"cmd", "type"}, {"path", LIST + "FieldRow/Field"}, {"text", "Steve"}});
    d.Send({{"cmd", "tap"}, {"path", LIST + "FieldRow/Copy"}});
    EXPECT_EQ(d.Send({{"cmd", "clipboard"}})["text"], "Steve");
    // Typing needs a text field; a button as the path is refused.
    EXPECT_FALSE(d.Send({{"cmd", "type"}, {"path", LIST + "Buttons/Button"}, {"text", "x"}})["ok"]);
}

TEST(UiAutomation, DragScrollsTheListAndScreenResizes) {
    Driven d;
    Json before = d.Send({{"cmd", "get"}, {"path", "Canvas/Panels/Widgets/Scroll"}});
    // The second value is the vertical scroll position, which starts at 1 and falls as the drag
    // moves the list on.
    EXPECT_NEAR(before["value"][1].get<float>(), 1, 1e-3);
    Json a = d.Send({{"cmd", "drag"}, {"path", LIST + "RichRow"}, {"dx", 0}, {"dy", 200}, {"frames", 10}});
    EXPECT_TRUE(a["ok"]);
    Json after = d.Send({{"cmd", "get"}, {"path", "Canvas/Panels/Widgets/Scroll"}});
    EXPECT_LT(after["value"][1].get<float>(), 0.9f);

    a = d.Send({{"cmd", "screen"}, {"width", 1080}, {"height", 2400}, {"safe_area", {0, 0, 1080, 2320}}});
    EXPECT_EQ(a["height"], 2400);
    EXPECT_EQ(a["safe_area"][3], 2320);
    std::string file = (d.Rt.Dir / "shot.png").string();
    a = d.Send({{"cmd", "screenshot"}, {"file", file}});
    EXPECT_TRUE(a["ok"]);
    // The picture takes the size set by the screen command just before, not the 540 the runtime
    // started with.
    EXPECT_EQ(a["width"], 1080);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(d.Send({{"cmd", "screen"}, {"width", 0}})["ok"]);
}

}  // namespace

// The window host on SDL's dummy video driver: no display needed.
#include <SDL.h>

#include "engine/host/QuitGuard.h"
#include "engine/host/window/WindowHost.h"

namespace {

// Reports through pointers into the test's own variables, because the component is gone by the
// time its destruction is checked. Those variables must outlive it.
class FocusRecorder : public engine::Component {
public:
    std::vector<bool>* Seen;
    int* Destroyed;
    FocusRecorder(std::vector<bool>* seen, int* destroyed) : Seen(seen), Destroyed(destroyed) {}

protected:
    void OnFocus(bool f) override { Seen->push_back(f); }
    void OnDestroyed() override { ++*Destroyed; }
};

// SDL copies the event into its queue, so the local may go out of scope. Nothing reacts until the
// window next runs frames.
void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

TEST(UiWindowHost, MouseTapsFocusReachesTheSceneAndClosingDestroysIt) {
    // Must come before the window is made, since SDL picks its video driver when video starts.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ui_test::UiRuntime rt(540, 960);
    engine::WindowHost window(*rt.Runtime, 540, 960);
    engine::ui::BuildWidgetsScene(rt.Root());
    std::vector<bool> focus;
    int destroyed = 0;
    rt.Root().CreateChild("Recorder").AddComponent<FocusRecorder>(&focus, &destroyed);
    // These frames lay the scene out, so the button's rect is final when the click point is taken
    // from it.
    ASSERT_TRUE(window.RunFrames(2));

    auto* button = engine::ObjectPath::Find(rt.Root(), LIST + "Buttons/Button");
    ASSERT_NE(button, nullptr);
    auto r = button->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    // Screen rects measure y from the bottom: a centre at 700 becomes window y 260.
    int x = static_cast<int>(r.Center().x), y = 960 - static_cast<int>(r.Center().y);  // window y runs down
    PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
    PushMouse(SDL_MOUSEBUTTONUP, x, y);
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&lost);
    ASSERT_TRUE(window.RunFrames(2));
    EXPECT_EQ(button->FindChild("Label")->GetComponent<engine::ui::Text>()->GetText(), "Tapped 1");
    // Exactly one entry: the frames before the loss reported no gain of focus.
    EXPECT_EQ(focus, (std::vector<bool>{false}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(window.Run(), 0);
    // Run has destroyed the scene by the time it returns, while the runtime itself is still alive.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(rt.Root().ChildCount(), 0);
}

TEST(UiWindowHost, ClosingWithSettingsThatCannotBeWrittenSaysSoAndEndsWithStatusOne) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    unsetenv("DISPLAY");  // no display server may pop the message up and wait for a click
    unsetenv("WAYLAND_DISPLAY");
    ui_test::UiRuntime rt(540, 960);
    std::filesystem::create_directory(rt.Runtime->Settings().File());  // a folder where the file should be
    engine::WindowHost window(*rt.Runtime, 540, 960);
    // Gives the settings a change to write, which the folder in the file's place makes fail.
    rt.Runtime->Settings().SetInt("favourite", 1);
    ASSERT_TRUE(window.RunFrames(2));
    // Closing ahead of Run lets it return without a quit event in the queue.
    window.Close();
    EXPECT_EQ(window.Run(), 1);
    EXPECT_FALSE(rt.Runtime->FinalSaveError().empty());
    std::filesystem::remove(rt.Runtime->Settings().File());
}

TEST(UiWindowHost, AGuardedCloseAsksOnceAPressAndEndsOnlyWhenTheAppConfirms) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ui_test::UiRuntime rt(540, 960);
    engine::WindowHost window(*rt.Runtime, 540, 960);
    int asked = 0;
    // Returning false holds the close back, so the window keeps running until Confirm is called.
    engine::QuitGuard::Set([&] {
        ++asked;
        return false;  // the app asks the user first
    });
    // One press of the close button: a window close and a quit in the same batch.
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&close);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // RunFrames answers true while the window is still open, and false once the confirmed close
    // has ended it.
    EXPECT_TRUE(window.RunFrames(3));
    EXPECT_EQ(asked, 1);
    engine::QuitGuard::Confirm();  // the user let it go
    EXPECT_FALSE(window.RunFrames(3));
    // The guard is set through a static call and its lambda refers to the local counter, so it has
    // to be cleared before this test returns.
    engine::QuitGuard::Set({});
}

}  // namespace

// Each refused command has one bad value: too large, a string in place of a number, or a
// fractional frame count. All go to the same driver, and the valid tap at the end shows that it
// still answers after the refusals.
TEST(UiAutomation, NonFiniteOrHugeCoordinatesAndFractionalCountsAreRefused) {
    Driven d;
    const std::vector<Json> refused = {
        {{"cmd", "tap"}, {"x", 1e300}, {"y", 10}},
        {{"cmd", "tap"}, {"x", 10}, {"y", "10"}},
        {{"cmd", "drag"}, {"x", 10}, {"y", 10}, {"dx", -1e30}},
        {{"cmd", "drag"}, {"x", 10}, {"y", 10}, {"frames", 2.5}},
        {{"cmd", "screen"}, {"width", 1e12}},
        {{"cmd", "screen"}, {"safe_area", {0, 0, 1e300, 10}}},
    };
    for (const auto& cmd : refused) EXPECT_FALSE(d.Send(cmd)["ok"]) << cmd.dump();
    // Fractions are fine in coordinates, unlike in "frames", where 2.5 is refused.
    EXPECT_TRUE(d.Send({{"cmd", "tap"}, {"x", 10.5}, {"y", 10}})["ok"]);
}
