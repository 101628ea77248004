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
#include "engine/host/StopSignals.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

class SdlClipboard : public Clipboard {
public:
    void SetText(const std::string& text) override {
        if (SDL_SetClipboardText(text.c_str()) != 0) Log::Warning("Clipboard write failed: {}", SDL_GetError());
    }
    std::string GetText() const override {
        char* t = SDL_GetClipboardText();
        std::string out = t ? t : "";
        SDL_free(t);
        return out;
    }
};

}  // namespace

void WindowHost::SetIcon(const std::vector<uint8_t>& rgba, int size) {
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

WindowHost::WindowHost(Runtime& runtime, int width, int height, const std::string& title) : _runtime(runtime) {
    // Stop signals are ours (StopSignals): SDL's own handlers would not see SIGHUP.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_RESIZABLE);
    if (!_window) {
        std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot open a window: " + error);
    }
    _sdlRenderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!_sdlRenderer) _sdlRenderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_sdlRenderer) {
        std::string error = SDL_GetError();
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot draw in the window: " + error);
    }
    _renderer = std::make_unique<ui::Renderer>(_sdlRenderer);
    _clipboard = std::make_unique<SdlClipboard>();
    ui::UiSystem& ui = ui::UiSystem::Of(runtime.GetScene());
    ui.SetClipboard(_clipboard.get());
    ui.SetFrameRenderer(_renderer.get());
    UpdateScreenSize();
}

WindowHost::~WindowHost() {
    if (ui::UiSystem* ui = &ui::UiSystem::Of(_runtime.GetScene())) {
        ui->SetFrameRenderer(nullptr);
        ui->SetClipboard(nullptr);
    }
    if (_textInput) SDL_StopTextInput();
    _renderer.reset();
    if (_sdlRenderer) SDL_DestroyRenderer(_sdlRenderer);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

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
        return Vec2{static_cast<float>(x) * screen.x / winW, screen.y - static_cast<float>(y) * screen.y / winH};
    };
    SDL_Event e;
    // The close button and a desktop quit may both arrive for one press: ask once.
    bool quitAsked = false;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: quitAsked = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) _runtime.GetScene().SendFocus(true);
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) _runtime.GetScene().SendFocus(false);
            else if (e.window.event == SDL_WINDOWEVENT_CLOSE) quitAsked = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                _mouseDown = true;
                ev.QueuePointerDown(toScreen(e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (_mouseDown) ev.QueuePointerMove(toScreen(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && _mouseDown) {
                _mouseDown = false;
                ev.QueuePointerUp(toScreen(e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEWHEEL: {
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            ev.QueueScroll(toScreen(mx, my), {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
            break;
        }
        case SDL_TEXTINPUT: ev.QueueText(e.text.text); break;
        case SDL_DROPFILE:
            if (e.drop.file) {
                std::string path = e.drop.file;
                SDL_free(e.drop.file);
                FileDrop::Deliver(path);
            }
            break;
        case SDL_KEYDOWN: {
            SDL_Keycode k = e.key.keysym.sym;
            bool ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
            const char* name = nullptr;
            if (k == SDLK_BACKSPACE) name = "Backspace";
            else if (k == SDLK_DELETE) name = "Delete";
            else if (k == SDLK_RETURN || k == SDLK_KP_ENTER) name = "Return";
            else if (k == SDLK_LEFT) name = "Left";
            else if (k == SDLK_RIGHT) name = "Right";
            else if (k == SDLK_HOME) name = "Home";
            else if (k == SDLK_END) name = "End";
            else if (k == SDLK_ESCAPE) name = "Escape";
            else if (ctrl && k == SDLK_v) name = "Paste";
            else if (ctrl && k == SDLK_c) name = "Copy";
            if (name) ev.QueueKey(name);
            break;
        }
        default: break;
        }
    }
    if (quitAsked && QuitGuard::Ask()) _running = false;
    if (QuitGuard::Confirmed()) _running = false;
}

void WindowHost::Frame() {
    using Clock = std::chrono::steady_clock;
    Scene& scene = _runtime.GetScene();
    // Keyboard text only while a field has the focus (it also opens the on-screen
    // keyboard where there is one).
    bool wantText = dynamic_cast<ui::InputField*>(ui::UiSystem::Of(scene).Events().Focus()) != nullptr;
    if (wantText != _textInput) {
        if (wantText) SDL_StartTextInput();
        else SDL_StopTextInput();
        _textInput = wantText;
    }
    double now = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
    double elapsed = _lastFrame < 0 ? 1.0 / FALLBACK_FPS : now - _lastFrame;
    _lastFrame = now;
    scene.RunFrame(elapsed);
    SDL_RenderPresent(_sdlRenderer);
    int fps = scene.Clock().TargetFrameRate();
    if (fps <= 0) fps = FALLBACK_FPS;
    double next = now + 1.0 / fps;
    double left = next - std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
    if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

bool WindowHost::RunFrames(int64_t frames) {
    for (int64_t i = 0; i < frames && _running; ++i) {
        if (StopSignals::Requested()) _running = false;
        HandleEvents();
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
    // Destroy callbacks run before the window goes.
    _runtime.Shutdown();
    if (_runtime.FinalSaveError().empty()) return 0;
    // The user must learn before the window goes that the last changes are not on disk.
    const std::string text = "Your settings and favourites could not be saved:\n" + _runtime.FinalSaveError();
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Blockshelf", text.c_str(), _window) != 0)
        Log::Warning("Could not show the message box: {}", SDL_GetError());
    return 1;
}

}  // namespace engine
