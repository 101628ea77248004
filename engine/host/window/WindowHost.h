#pragma once
// Runs the app in a resizable, high-DPI aware SDL window on the wall clock: mouse as
// touch (hover without a button, the back button as Escape), wheel scrolls, keys with
// their modifiers, window focus to the scene's focus calls, the system clipboard, the
// app's title and full screen. The window's size and place are kept in the settings
// between runs. Closing the window shuts the runtime down before exit. A touch screen's
// fingers come as SDL's mouse (the first finger only) unless fingers are taken as
// pointers of their own.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/window/FingerPointers.h"
#include "engine/host/window/WindowGeometry.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class Runtime;
class Clipboard;

namespace ui {
class Renderer;
}

class WindowHost {
public:
    static constexpr int FALLBACK_FPS = 60;

    /// Opens the window; throws if there is no display.
    WindowHost(Runtime& runtime, int width, int height, const std::string& title = "Blockshelf");
    /// Opens the window with a saved geometry (checked against the displays first).
    WindowHost(Runtime& runtime, const WindowGeometry& geometry, const std::string& title = "Blockshelf");
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    /// Runs frames until the window is closed, Close() is called or a stop signal comes,
    /// then shuts the runtime down; returns the exit code (1 after a message box when the
    /// settings could not be written).
    int Run();
    /// Runs at most `frames` frames (fewer if the window closes); no shutdown. For tests
    /// and smoke runs. Returns whether the window is still open.
    bool RunFrames(int64_t frames);
    void Close() { _running = false; }
    /// The window's icon from size x size RGBA pixels (rows top to bottom); a failure is
    /// logged and the window keeps the desktop's default.
    void SetIcon(const std::vector<uint8_t>& rgba, int size);
    SDL_Window* Handle() const { return _window; }
    /// Every finger as a pointer of its own (the page's touch screen), the first as
    /// pointer 0; the mouse events SDL makes of the first finger are then dropped.
    void TakeFingers(bool on) { _takeFingers = on; }

private:
    void HandleEvents();
    void Frame();
    void UpdateScreenSize();
    void Open(const WindowGeometry& geometry, const std::string& title);
    /// The title and full screen as the app wants them.
    void FollowApp();
    /// Notes the size and place of the window while it is neither maximised nor full screen.
    void NoteGeometry();
    void SaveGeometry();

    Runtime& _runtime;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _sdlRenderer = nullptr;
    std::unique_ptr<ui::Renderer> _renderer;
    std::unique_ptr<Clipboard> _clipboard;
    bool _running = true;
    bool _mouseDown = false;
    bool _takeFingers = false;
    FingerPointers _fingers;
    bool _textInput = false;
    bool _fullscreen = false;
    std::string _title;
    WindowGeometry _geometry;
    double _lastFrame = -1;  // steady-clock seconds
};

}  // namespace engine
