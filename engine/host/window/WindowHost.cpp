/*
 * Ties the engine to one SDL window. Each round drains SDL's events into the UI's event system,
 * then runs the scene, presents the picture, applies the title and full screen the app asked for
 * and sleeps out the rest of the frame. Open creates the window, the renderer and the clipboard
 * and lends the last two to the scene's UI system by plain pointer. The destructor takes those
 * pointers back first, so the runtime must outlive this object.
 */
#include "engine/host/window/WindowHost.h"

#include <SDL.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/host/FileDrop.h"
#include "engine/host/QuitGuard.h"
#include "engine/host/SecondaryClick.h"
#include "engine/host/StopSignals.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Owned by WindowHost and lent to the UI system, which stops using it when the destructor sets its
// clipboard to null.
class SdlClipboard : public Clipboard {
public:
    void SetText(const std::string& text) override {
        if (SDL_SetClipboardText(text.c_str()) != 0) Log::Warning("Clipboard write failed: {}", SDL_GetError());
    }
    std::string GetText() const override {
        // SDL hands over a buffer the caller must free; it is copied first, and a null result
        // reads as empty text.
        char* t = SDL_GetClipboardText();
        std::string out = t ? t : "";
        SDL_free(t);
        return out;
    }
};

/// The automation's key name of an SDL key; empty for keys the app has no use for.
std::string KeyName(SDL_Keycode k, bool ctrlOnly) {
    // Tested ahead of the letters, or Ctrl+V would come out as "V". With Shift or Alt held as
    // well, ctrlOnly is false and the plain letter is returned.
    if (ctrlOnly && k == SDLK_v) return "Paste";
    if (ctrlOnly && k == SDLK_c) return "Copy";
    // Letter, digit and F1 to F12 keycodes each run in sequence, so the distance from the first
    // gives the name: SDLK_c is 2 past SDLK_a and gives "C", SDLK_F5 is 4 past SDLK_F1 and gives
    // "F5".
    if (k >= SDLK_a && k <= SDLK_z) return std::string(1, static_cast<char>('A' + (k - SDLK_a)));
    if (k >= SDLK_0 && k <= SDLK_9) return std::string(1, static_cast<char>('0' + (k - SDLK_0)));
    if (k >= SDLK_F1 && k <= SDLK_F12) return "F" + std::to_string(1 + (k - SDLK_F1));
    switch (k) {
    case SDLK_BACKSPACE: return "Backspace";
    case SDLK_DELETE: return "Delete";
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "Return";
    case SDLK_SPACE: return "Space";
    case SDLK_TAB: return "Tab";
    case SDLK_LEFT: return "Left";
    case SDLK_RIGHT: return "Right";
    case SDLK_UP: return "Up";
    case SDLK_DOWN: return "Down";
    case SDLK_HOME: return "Home";
    case SDLK_END: return "End";
    case SDLK_PAGEUP: return "PageUp";
    case SDLK_PAGEDOWN: return "PageDown";
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return "Escape";
    case SDLK_LEFTBRACKET: return "[";
    case SDLK_RIGHTBRACKET: return "]";
    default: return {};
    }
}

}  // namespace

void WindowHost::SetIcon(const std::vector<uint8_t>& rgba, int size) {
    // Four bytes a pixel: a 32 pixel icon needs exactly 32 * 32 * 4 = 4096 bytes. SDL is told only
    // the size, so it would read past the end of a shorter buffer.
    if (size <= 0 || rgba.size() != static_cast<size_t>(size) * size * 4) {
        Log::Warning("Window icon not set: {} bytes for a {} pixel icon", rgba.size(), size);
        return;
    }
    // SDL copies the pixels: the surface only borrows them for the call.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), size, size, 32,
                                                              size * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Warning("Window icon not set: {}", SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(_window, surface);
    SDL_FreeSurface(surface);
}

// X and Y stay unset, so this window opens centred.
WindowHost::WindowHost(Runtime& runtime, int width, int height, const std::string& title) : _runtime(runtime) {
    WindowGeometry g;
    g.Width = width;
    g.Height = height;
    Open(g, title);
}

WindowHost::WindowHost(Runtime& runtime, const WindowGeometry& geometry, const std::string& title) : _runtime(runtime) {
    Open(geometry, title);
}

// Does the work of both constructors. A throw from a constructor skips the destructor, so the SDL
// failure paths below close what is already open before they throw.
void WindowHost::Open(const WindowGeometry& wanted, const std::string& title) {
    // Stop signals are ours (StopSignals): SDL's own handlers would not see SIGHUP.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    // Displays can be listed only once the video subsystem is up, which is why the place is
    // checked here. A display whose bounds cannot be read is left out.
    std::vector<DisplayBounds> displays;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i)
        if (SDL_Rect r; SDL_GetDisplayBounds(i, &r) == 0) displays.push_back({r.x, r.y, r.w, r.h});
    const WindowGeometry g = KeepOnDisplays(wanted, displays);
    // High-DPI aware: on a 2x display the drawing surface has twice the window's points,
    // the canvas scales to it and text is shaped at that size.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (g.Maximized) flags |= SDL_WINDOW_MAXIMIZED;
    _window = SDL_CreateWindow(title.c_str(), g.X ? *g.X : SDL_WINDOWPOS_CENTERED, g.Y ? *g.Y : SDL_WINDOWPOS_CENTERED,
                               g.Width, g.Height, flags);
    if (!_window) {
        // Copied before the clean-up, since further SDL calls may replace the error text.
        std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot open a window: " + error);
    }
    _title = title;
    // The starting size matters when the window opens maximised: NoteGeometry then leaves the size
    // alone, and this is what gets saved.
    _geometry = g;
    _sdlRenderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without a usable accelerated driver the software renderer still draws; the window is given
    // up only when both fail.
    if (!_sdlRenderer) _sdlRenderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_sdlRenderer) {
        std::string error = SDL_GetError();
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot draw in the window: " + error);
    }
    _renderer = std::make_unique<ui::Renderer>(_sdlRenderer);
    _clipboard = std::make_unique<SdlClipboard>();
    ui::UiSystem& ui = ui::UiSystem::Of(_runtime.GetScene());
    ui.SetClipboard(_clipboard.get());
    ui.SetFrameRenderer(_renderer.get());
    NoteGeometry();
    UpdateScreenSize();
}

void WindowHost::NoteGeometry() {
    const Uint32 flags = SDL_GetWindowFlags(_window);
    // Set ahead of the return below, since a maximised window is one of the cases that return. A
    // 1280x720 window that is maximised is thus saved as 1280x720 with the flag on.
    _geometry.Maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    // A maximised or full-screen window keeps the size it returns to.
    if (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED)) return;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(_window, &x, &y);
    SDL_GetWindowSize(_window, &w, &h);
    if (w <= 0 || h <= 0) return;
    _geometry.X = x;
    _geometry.Y = y;
    _geometry.Width = w;
    _geometry.Height = h;
}

// Failure is only logged, because Run must still go on to the runtime's shutdown.
void WindowHost::SaveGeometry() {
    try {
        SaveWindowGeometry(_runtime.Settings(), _geometry);
    } catch (const std::exception& e) {
        Log::Warning("The window's size and place were not kept: {}", e.what());
    }
}

// Compares the app's wishes with what was last applied, so SDL is called only on a change.
void WindowHost::FollowApp() {
    ui::UiSystem& ui = ui::UiSystem::Of(_runtime.GetScene());
    std::string title = ui.Title();
    if (title != _title) {
        SDL_SetWindowTitle(_window, title.c_str());
        _title = std::move(title);
    }
    if (ui.Fullscreen() != _fullscreen) {
        if (SDL_SetWindowFullscreen(_window, ui.Fullscreen() ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            Log::Warning("Full screen could not be {}: {}", ui.Fullscreen() ? "entered" : "left", SDL_GetError());
            // The wish goes back to the real state; otherwise the switch would be tried and logged
            // again on every frame.
            ui.SetFullscreen(_fullscreen);
        } else {
            _fullscreen = ui.Fullscreen();
        }
    }
}

WindowHost::~WindowHost() {
    if (ui::UiSystem* ui = &ui::UiSystem::Of(_runtime.GetScene())) {
        ui->SetFrameRenderer(nullptr);
        ui->SetClipboard(nullptr);
    }
    if (_textInput) SDL_StopTextInput();
    // Built on _sdlRenderer, so it goes first. Left to the member destructors, it would be
    // destroyed only after the SDL renderer was gone.
    _renderer.reset();
    if (_sdlRenderer) SDL_DestroyRenderer(_sdlRenderer);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Takes the output size in pixels, not the window's points. A zero size leaves the last one
// standing, and an unchanged size is not set again.
void WindowHost::UpdateScreenSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_sdlRenderer, &w, &h);
    ui::UiSystem& ui = ui::UiSystem::Of(_runtime.GetScene());
    if (w > 0 && h > 0 && (ui.ScreenSize().x != w || ui.ScreenSize().y != h)) ui.SetScreenSize(w, h);
}

void WindowHost::HandleEvents() {
    ui::UiSystem& ui = ui::UiSystem::Of(_runtime.GetScene());
    ui::EventSystem& ev = ui.Events();
    int winW = 1, winH = 1;
    SDL_GetWindowSize(_window, &winW, &winH);
    Vec2 screen = ui.ScreenSize();
    // Window coordinates (y down) to screen pixels (y up).
    auto toScreen = [&](int x, int y) {
        // For a window of 800x600 points drawn at 1600x1200 pixels, a click at (100, 50) becomes x
        // = 100 * 1600 / 800 = 200 and y = 1200 - 50 * 1200 / 600 = 1100.
        return Vec2{static_cast<float>(x) * screen.x / winW, screen.y - static_cast<float>(y) * screen.y / winH};
    };
    SDL_Event e;
    // The close button and a desktop quit may both arrive for one press: ask once.
    bool quitAsked = false;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: quitAsked = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                UpdateScreenSize();
                NoteGeometry();
            } else if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED ||
                       e.window.event == SDL_WINDOWEVENT_RESTORED) {
                NoteGeometry();
            } else if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
                ev.PointerLeave();
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) _runtime.GetScene().SendFocus(true);
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) _runtime.GetScene().SendFocus(false);
            else if (e.window.event == SDL_WINDOWEVENT_CLOSE) quitAsked = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL makes this press from a touch; with fingers taken, the finger events below
            // already report it, so it would count twice.
            if (_takeFingers && e.button.which == SDL_TOUCH_MOUSEID) break;
            if (e.button.button == SDL_BUTTON_LEFT) {
                // Remembered until the release: it makes motion a drag instead of a hover, and a
                // release with no press seen here is ignored.
                _mouseDown = true;
                ev.QueuePointerDown(toScreen(e.button.x, e.button.y));
            } else if (e.button.button == SDL_BUTTON_X1) {
                ev.QueueKey("Escape");  // the mouse's back button steps back as Escape does
            } else if (e.button.button == SDL_BUTTON_RIGHT) {
                SecondaryClick::Deliver(toScreen(e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (_takeFingers && e.motion.which == SDL_TOUCH_MOUSEID) break;
            if (_mouseDown) ev.QueuePointerMove(toScreen(e.motion.x, e.motion.y));
            else ev.QueuePointerHover(toScreen(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (_takeFingers && e.button.which == SDL_TOUCH_MOUSEID) break;
            if (e.button.button == SDL_BUTTON_LEFT && _mouseDown) {
                _mouseDown = false;
                ev.QueuePointerUp(toScreen(e.button.x, e.button.y));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // When fingers are not taken, the mouse events SDL makes from the touch do the work
            // instead.
            if (!_takeFingers) break;
            // Finger places are fractions of the window, y down.
            const Vec2 at{e.tfinger.x * screen.x, screen.y - e.tfinger.y * screen.y};
            // _fingers turns SDL's finger ids into pointer ids. A lift or motion for which it has
            // no pointer is dropped.
            if (e.type == SDL_FINGERDOWN) ev.QueuePointerDown(at, _fingers.Down(e.tfinger.fingerId));
            else if (e.type == SDL_FINGERUP) {
                if (auto id = _fingers.Up(e.tfinger.fingerId)) ev.QueuePointerUp(at, *id);
            } else if (auto id = _fingers.Find(e.tfinger.fingerId)) {
                ev.QueuePointerMove(at, *id);
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            int mx = 0, my = 0;
            // The place is the mouse's current one, while the amounts come from the event.
            SDL_GetMouseState(&mx, &my);
            ev.QueueScroll(toScreen(mx, my), {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
            break;
        }
        case SDL_TEXTINPUT: ev.QueueText(e.text.text); break;
        case SDL_DROPFILE:
            if (e.drop.file) {
                // The receiver of a drop owns SDL's string. Copying and freeing it first means
                // nothing leaks even if Deliver throws.
                std::string path = e.drop.file;
                SDL_free(e.drop.file);
                FileDrop::Deliver(path);
            }
            break;
        case SDL_KEYDOWN: {
            const Uint16 mod = e.key.keysym.mod;
            const ui::KeyMods mods{(mod & KMOD_CTRL) != 0, (mod & KMOD_SHIFT) != 0, (mod & KMOD_ALT) != 0};
            const std::string name = KeyName(e.key.keysym.sym, mods.Ctrl && !mods.Alt && !mods.Shift);
            // These two names already stand for Ctrl with a letter, so no modifiers go along. Keys
            // without a name are dropped.
            if (name == "Paste" || name == "Copy") ev.QueueKey(name);
            else if (!name.empty()) ev.QueueKey(name, mods);
            break;
        }
        default: break;
        }
    }
    UpdateScreenSize();  // a move to a display of another pixel density changes only the output
    if (quitAsked && QuitGuard::Ask()) _running = false;
    // Polled in every round, also when no quit event came, so a confirmation given some frames
    // after the question still ends the loop.
    if (QuitGuard::Confirmed()) _running = false;
}

void WindowHost::Frame() {
    using Clock = std::chrono::steady_clock;
    Scene& scene = _runtime.GetScene();
    // Keyboard text only while a field has the focus (it also opens the on-screen
    // keyboard where there is one).
    // Typing on a list opens its search, so text comes in also while no field has the
    // keyboard as long as somebody listens for it.
    ui::EventSystem& events = ui::UiSystem::Of(scene).Events();
    bool wantText = dynamic_cast<ui::InputField*>(events.Focus()) != nullptr || events.TextWithoutFocus.SubscriberCount() > 0;
    // Starting and stopping happen only when the need changes; _textInput also tells the
    // destructor whether to stop.
    if (wantText != _textInput) {
        if (wantText) SDL_StartTextInput();
        else SDL_StopTextInput();
        _textInput = wantText;
    }
    double now = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
    // _lastFrame is -1 before the first frame, which therefore counts as 1/60 second and not as
    // the whole time on the steady clock.
    double elapsed = _lastFrame < 0 ? 1.0 / FALLBACK_FPS : now - _lastFrame;
    _lastFrame = now;
    scene.RunFrame(elapsed);
    SDL_RenderPresent(_sdlRenderer);
    // After the scene has run, so a title or full-screen change made in this frame is applied at
    // its end.
    FollowApp();
    int fps = scene.Clock().TargetFrameRate();
    if (fps <= 0) fps = FALLBACK_FPS;
    // Counted from the frame's start, so the work and the present eat into the wait. At 60 fps a
    // frame has about 16.7 ms: 10 ms of work leaves 6.7 to sleep, 20 ms leaves none.
    double next = now + 1.0 / fps;
    double left = next - std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
#ifndef __EMSCRIPTEN__  // the page's animation frames pace it; a sleep would stall the page
    if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
#else
    (void)left;
#endif
}

bool WindowHost::RunFrames(int64_t frames) {
    for (int64_t i = 0; i < frames && _running; ++i) {
        if (StopSignals::Requested()) _running = false;
        HandleEvents();
        // HandleEvents may have ended the run, and then no further frame is run.
        if (!_running) break;
        Frame();
    }
    return _running;
}

int WindowHost::Run() {
    while (_running) {
        if (StopSignals::Requested()) break;
        HandleEvents();
        if (!_running) break;
        Frame();
    }
    // Kept before the shutdown, which writes the settings.
    SaveGeometry();
    // Destroy callbacks run before the window goes.
    _runtime.Shutdown();
    if (_runtime.FinalSaveError().empty()) return 0;
    // The user must learn before the window goes that the last changes are not on disk.
    const std::string text = "Your settings and favourites could not be saved:\n" + _runtime.FinalSaveError();
    // The box takes _window as its parent, so it must come before the destructor. Failing to show
    // it does not change the exit code.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Blockshelf", text.c_str(), _window) != 0)
        Log::Warning("Could not show the message box: {}", SDL_GetError());
    return 1;
}

}  // namespace engine
