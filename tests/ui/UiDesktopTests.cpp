// What a desktop window adds: keys with modifiers and the mouse's back button from SDL,
// the app's title and full screen, the window's size and place kept between runs, and
// the automation commands that stand in for them headless (key with mods, text,
// resize, wheel, hover, the "window" probe).
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/host/AutomationDriver.h"
#include "engine/host/QuitGuard.h"
#include "engine/host/window/DesktopKeys.h"
#include "engine/host/window/UiAutomation.h"
#include "engine/host/window/WindowGeometry.h"
#include "engine/host/window/WindowHost.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/WidgetsScene.h"
#include "tests/ui/DrivenWidgets.h"
#include "tests/ui/UiTestRuntime.h"

namespace {

using Json = nlohmann::json;
using engine::ui::KeyPress;

// Path of the list's content in the widgets scene. It ends in a slash, so a test appends the path
// of a child directly.
const std::string LIST = "Canvas/Panels/Widgets/Scroll/Viewport/Content/";

// Puts a key press in SDL's own queue, which copies the event. Nothing reaches the app until the
// window runs a frame and reads that queue.
void PushKey(SDL_Keycode key, Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

// Writes each key press the app hears as one string, with modifiers in the fixed order Ctrl,
// Shift, Alt, such as "Ctrl+Shift+Z". Keys is declared before C so that it exists before the
// subscription is made and outlives it. The handler holds this, so the object must not be moved.
struct Recorded {
    std::vector<std::string> Keys;
    engine::Connection C;
    explicit Recorded(engine::ui::EventSystem& ev)
        : C(ev.KeyPressed.Subscribe([this](KeyPress& k) {
              // The std::string around the Shift part is needed: without it the first + would try
              // to add two const char pointers, which does not compile.
              std::string name = (k.Mods.Ctrl ? "Ctrl+" : "") + std::string(k.Mods.Shift ? "Shift+" : "") +
                                 (k.Mods.Alt ? "Alt+" : "") + k.Key;
              Keys.push_back(name);
          })) {}
};

TEST(UiWindowHost, KeysCarryTheirModifiersAndTheMouseBackButtonIsEscape) {
    // SDL picks its video driver when video starts, so this has to come before the WindowHost is
    // made. The dummy driver needs no display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ui_test::UiRuntime rt(540, 960);
    engine::WindowHost window(*rt.Runtime, 540, 960);
    Recorded seen(rt.Events());
    PushKey(SDLK_f, KMOD_LCTRL);
    PushKey(SDLK_z, KMOD_LCTRL | KMOD_LSHIFT);
    PushKey(SDLK_ESCAPE, 0);
    PushKey(SDLK_F11, 0);
    PushKey(SDLK_LEFTBRACKET, 0);
    PushKey(SDLK_F13, 0);  // a key the app has no name for
    SDL_Event back{};
    back.type = SDL_MOUSEBUTTONDOWN;
    back.button.button = SDL_BUTTON_X1;
    SDL_PushEvent(&back);
    ASSERT_TRUE(window.RunFrames(2));
    // Seven events go in and six names come out: F13 leaves no entry, not even an empty one, and
    // the mouse button adds the second "Escape" at the end.
    EXPECT_EQ(seen.Keys, (std::vector<std::string>{"Ctrl+F", "Ctrl+Shift+Z", "Escape", "F11", "[", "Escape"}));
}

// SDL gives finger positions as fractions of the window from 0 to 1, with y growing downwards. The
// tests turn them into pixels with y growing upwards.
void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

TEST(UiWindowHost, TakenFingersArePointersOfTheirOwnAndSdlsMouseOfTheFirstIsDropped) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ui_test::UiRuntime rt(540, 960);
    engine::WindowHost window(*rt.Runtime, 540, 960);
    auto& ev = rt.Events();
    // Not taken (the desktop): fingers are left to the mouse SDL makes of them.
    PushFinger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    ASSERT_TRUE(window.RunFrames(1));
    EXPECT_FALSE(ev.IsPressed(0));
    // No frame runs between this lift and TakeFingers, so it is read with fingers already taken,
    // ahead of the new touch. A lift for a finger that holds no pointer must therefore do no harm.
    PushFinger(SDL_FINGERUP, 7, 0.5f, 0.25f);

    window.TakeFingers(true);
    PushFinger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.button = SDL_BUTTON_LEFT;
    // This id marks a mouse event that SDL made from a touch. Its position (10, 10) differs from
    // the finger's on purpose: if it got through, pointer 0 would not be where the check below
    // expects it.
    mouse.button.which = SDL_TOUCH_MOUSEID;
    mouse.button.x = 10;
    mouse.button.y = 10;
    SDL_PushEvent(&mouse);
    PushFinger(SDL_FINGERDOWN, 9, 0.25f, 0.5f);
    ASSERT_TRUE(window.RunFrames(1));
    ASSERT_TRUE(ev.IsPressed(0) && ev.IsPressed(1));
    // Finger 7 at (0.5, 0.25) in a 540 x 960 window gives x = 270 and y = 960 - 240 = 720. Finger
    // 9 gives 135 and 480.
    EXPECT_EQ(ev.PointerPosition(0), (engine::Vec2{270, 720}));  // y up from the bottom
    EXPECT_EQ(ev.PointerPosition(1), (engine::Vec2{135, 480}));
    // The first finger lifts; the next to land takes its id, and each moves its own.
    PushFinger(SDL_FINGERUP, 7, 0.5f, 0.25f);
    PushFinger(SDL_FINGERDOWN, 11, 0.75f, 0.75f);
    PushFinger(SDL_FINGERMOTION, 9, 0.25f, 0.25f);
    ASSERT_TRUE(window.RunFrames(1));
    EXPECT_TRUE(ev.IsPressed(0));
    // Finger 11 has taken over id 0: 0.75 of 540 is 405, and 0.75 down from the top leaves 240.
    // Finger 9 keeps id 1 throughout, so its move must show up there and not on the newcomer.
    EXPECT_EQ(ev.PointerPosition(0), (engine::Vec2{405, 240}));
    EXPECT_EQ(ev.PointerPosition(1), (engine::Vec2{135, 720}));
    PushFinger(SDL_FINGERUP, 11, 0.75f, 0.75f);
    PushFinger(SDL_FINGERUP, 9, 0.25f, 0.25f);
    ASSERT_TRUE(window.RunFrames(1));
    EXPECT_FALSE(ev.IsPressed(0) || ev.IsPressed(1));
}

TEST(UiWindowHost, TheWindowShowsTheAppsTitleAndFollowsFullScreen) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ui_test::UiRuntime rt(540, 960);
    engine::WindowHost window(*rt.Runtime, 540, 960);
    // The F11 handling comes from these keys, not from the window itself. The connection is kept
    // in a variable so that it lasts for the whole test.
    const engine::Connection keys = engine::InstallDesktopKeys(rt.Ui());
    std::string title = "Blockshelf - Mods";
    // The title is pulled through a function, not pushed. Changing the captured string is enough:
    // the window picks up the new text on its next frame, with no call to announce it.
    rt.Ui().TitleSource = [&] { return title; };
    ASSERT_TRUE(window.RunFrames(1));
    EXPECT_STREQ(SDL_GetWindowTitle(window.Handle()), "Blockshelf - Mods");
    title = "Blockshelf - Skin maker *";
    ASSERT_TRUE(window.RunFrames(1));
    EXPECT_STREQ(SDL_GetWindowTitle(window.Handle()), "Blockshelf - Skin maker *");

    PushKey(SDLK_F11, 0);
    ASSERT_TRUE(window.RunFrames(2));
    EXPECT_TRUE(rt.Ui().Fullscreen());
    // This flag is made of two bits, one of them shared with plain full screen, so the test
    // accepts either form. The check after the second F11 is the stricter one: both bits must be
    // gone.
    EXPECT_NE(SDL_GetWindowFlags(window.Handle()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    PushKey(SDLK_F11, 0);
    ASSERT_TRUE(window.RunFrames(2));
    EXPECT_EQ(SDL_GetWindowFlags(window.Handle()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
}

// RunFrames returns false once the window is to close. A guard that answers false keeps it open,
// and the question comes once per key press, not again on each of the three frames. Confirm then
// lets the quit through without asking.
TEST(UiWindowHost, CtrlQAndCtrlWQuitThroughTheSameQuestionAsTheCloseButton) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    for (SDL_Keycode key : {SDLK_q, SDLK_w}) {
        ui_test::UiRuntime rt(540, 960);
        engine::WindowHost window(*rt.Runtime, 540, 960);
        const engine::Connection keys = engine::InstallDesktopKeys(rt.Ui());
        int asked = 0;
        engine::QuitGuard::Set([&] {
            ++asked;
            return false;
        });
        PushKey(key, KMOD_LCTRL);
        EXPECT_TRUE(window.RunFrames(3));
        EXPECT_EQ(asked, 1);
        engine::QuitGuard::Confirm();
        EXPECT_FALSE(window.RunFrames(3));
        // The guard is global and its function refers to asked, which ends with this pass of the
        // loop. Clearing it keeps a later quit from calling into a dead variable.
        engine::QuitGuard::Set({});
    }
}

// The window opens at 900 x 700 and is resized through SDL, as a user would do it. The values read
// back must be the later 1000 x 640. Reading waits until Run has returned, because the size is
// stored on closing.
TEST(UiWindowHost, TheWindowsSizeAndPlaceAreKeptInTheSettingsWhenItCloses) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ui_test::UiRuntime rt(540, 960);
    engine::WindowGeometry wanted;
    wanted.Width = 900;
    wanted.Height = 700;
    engine::WindowHost window(*rt.Runtime, wanted);
    ASSERT_TRUE(window.RunFrames(1));
    SDL_SetWindowSize(window.Handle(), 1000, 640);
    ASSERT_TRUE(window.RunFrames(2));
    EXPECT_EQ(rt.Ui().ScreenSize(), (engine::Vec2{1000, 640}));
    window.Close();
    EXPECT_EQ(window.Run(), 0);
    auto kept = engine::LoadWindowGeometry(rt.Runtime->Settings());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Width, 1000);
    EXPECT_EQ(kept->Height, 640);
    EXPECT_FALSE(kept->Maximized);
}

TEST(WindowGeometryKept, SizesOutOfBoundsAreDroppedAndAPlaceOffEveryDisplayIsLeftToTheDesktop) {
    struct Case { const char* Name; int64_t W, H; bool Kept; };
    for (const Case c : {Case{"ordinary", 1280, 720, true}, {"tiny", 50, 720, false}, {"huge", 1280, 100000, false},
                         {"negative", -5, 720, false}}) {
        engine::SettingsStore s;
        s.SetInt("window.width", c.W);
        s.SetInt("window.height", c.H);
        // One bad dimension is enough to drop the pair: "tiny" and "huge" each have one ordinary
        // side and still load as nothing.
        EXPECT_EQ(engine::LoadWindowGeometry(s).has_value(), c.Kept) << c.Name;
    }
    EXPECT_FALSE(engine::LoadWindowGeometry(engine::SettingsStore()).has_value());

    // Two displays side by side, with different heights: the second covers x from 1920 up to 3200
    // and y from 0 up to 1024.
    const std::vector<engine::DisplayBounds> displays = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Place { const char* Name; int X, Y; bool Kept; };
    for (const Place p : {Place{"on the first", 100, 100, true}, {"on the second", 2000, 500, true},
                          {"straddling both", 1800, 10, true}, {"right of both", 3300, 100, false},
                          {"title bar above the top", 100, -40, false}, {"only a sliver on screen", -790, 100, false},
                          {"below the second", 2000, 1030, false}}) {
        engine::WindowGeometry g;
        g.Width = 800;
        g.Height = 600;
        g.X = p.X;
        g.Y = p.Y;
        // A refused place comes back without an X. With a width of 800, X = -790 leaves 10 pixels
        // in view, too few to keep. Y = 1030 would fit the first display's 1080 but lies below the
        // second's 1024, so the test is made against the display the window is on.
        EXPECT_EQ(engine::KeepOnDisplays(g, displays).X.has_value(), p.Kept) << p.Name;
    }
}

using Driven = ui_test::DrivenWidgets;

TEST(UiAutomation, KeyCarriesModifiersAndRefusesUnknownOnes) {
    Driven d;
    Recorded seen(d.Rt.Events());
    // Modifier names are matched without regard to case: "ctrl" and "Shift" both count.
    EXPECT_TRUE(d.Send({{"cmd", "key"}, {"key", "Z"}, {"mods", {"ctrl", "Shift"}}})["ok"]);
    EXPECT_TRUE(d.Send({{"cmd", "key"}, {"key", "Escape"}})["ok"]);
    EXPECT_EQ(seen.Keys, (std::vector<std::string>{"Ctrl+Shift+Z", "Escape"}));
    EXPECT_FALSE(d.Send({{"cmd", "key"}, {"key", "Z"}, {"mods", {"super"}}})["ok"]);
    // The modifiers must come as an array; a bare string is refused even when it names a known
    // one. The count below shows that a refused command sends no key at all, not even a plain Z.
    EXPECT_FALSE(d.Send({{"cmd", "key"}, {"key", "Z"}, {"mods", "ctrl"}})["ok"]);
    EXPECT_EQ(seen.Keys.size(), 2u);
}

TEST(UiAutomation, TabMovesTheFocusThatTheWindowProbeNamesAndTextWithoutAFieldReachesTheApp) {
    Driven d;
    Json w = d.Send({{"cmd", "inspect"}, {"probe", "window"}})["window"];
    EXPECT_EQ(w["focus"], nullptr);
    EXPECT_EQ(w["title"], "Blockshelf");
    Json a = d.Send({{"cmd", "key"}, {"key", "Tab"}});
    ASSERT_TRUE(a["selected"].is_string());
    w = d.Send({{"cmd", "inspect"}, {"probe", "window"}})["window"];
    EXPECT_EQ(w["focus"], a["selected"]);
    EXPECT_TRUE(w["focusRing"]);

    std::vector<std::string> typed;
    engine::Connection c = d.Rt.Events().TextWithoutFocus.Subscribe([&](const std::string& t) { typed.push_back(t); });
    // Tab may have landed on an input field, which would take the text for itself. Clearing the
    // focus makes sure the text goes to the app's subscribers.
    d.Rt.Events().SetFocus(nullptr);
    d.Send({{"cmd", "text"}, {"text", "cre"}});
    EXPECT_EQ(typed, std::vector<std::string>{"cre"});
}

TEST(UiAutomation, ResizeActsAsTheWindowDoesAndTheWheelAndHoverReachTheList) {
    Driven d;
    std::vector<engine::Vec2> sizes;
    engine::Connection c = d.Rt.Ui().ScreenResized.Subscribe([&](engine::Vec2 s) { sizes.push_back(s); });
    Json a = d.Send({{"cmd", "resize"}, {"width", 1280}, {"height", 720}});
    EXPECT_EQ(a["width"], 1280);
    EXPECT_EQ(d.Send({{"cmd", "inspect"}, {"probe", "window"}})["window"]["height"], 720);
    d.Send({{"cmd", "resize"}, {"width", 1280}, {"height", 720}});  // no change, no relayout
    // Two accepted commands, one event: the second asked for the size already in place.
    EXPECT_EQ(sizes, std::vector<engine::Vec2>{engine::Vec2(1280, 720)});
    EXPECT_FALSE(d.Send({{"cmd", "resize"}, {"width", 0}, {"height", 720}})["ok"]);
    EXPECT_FALSE(d.Send({{"cmd", "resize"}, {"width", 1280}})["ok"]);

    const std::string scroll = "Canvas/Panels/Widgets/Scroll";
    // The value of a scroll is a pair, and index 1 is its vertical part. Negative notches must
    // lower it; the 60 frames give the movement time to show.
    const float before = d.Send({{"cmd", "get"}, {"path", scroll}})["value"][1].get<float>();
    EXPECT_TRUE(d.Send({{"cmd", "wheel"}, {"path", scroll}, {"notches", -2}})["ok"]);
    d.Send({{"cmd", "frames"}, {"n", 60}});
    EXPECT_LT(d.Send({{"cmd", "get"}, {"path", scroll}})["value"][1].get<float>(), before);

    a = d.Send({{"cmd", "hover"}, {"path", LIST + "Buttons/Button"}});
    EXPECT_EQ(a["hovered"], LIST + "Buttons/Button");
    EXPECT_TRUE(d.Send({{"cmd", "get"}, {"path", LIST + "Buttons/Button"}})["hovered"]);
    // Leaving takes no path and answers with a null, the same way the probe reports that nothing
    // has the focus.
    EXPECT_EQ(d.Send({{"cmd", "hover"}, {"leave", true}})["hovered"], nullptr);
}

}  // namespace
