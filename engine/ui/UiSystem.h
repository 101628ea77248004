#pragma once
// The toolkit's state for one scene: screen size and safe area, the canvases, the
// pending layout, the event system, the clipboard and the renderer that draws it all.
// It hooks itself into the scene's input, layout and draw phases on first use.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiRect.h"

namespace engine {
class Scene;
class Clipboard;
}

namespace engine::ui {

class Canvas;
class EventSystem;
class Renderer;

class UiSystem {
public:
    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 960;

    explicit UiSystem(Scene& scene);
    ~UiSystem();

    /// The scene's UI state, made on first use.
    static UiSystem& Of(Scene& scene);
    /// Drops the state of a scene (its objects are gone).
    static void Forget(Scene& scene);

    Scene& GetScene() { return _scene; }
    Vec2 ScreenSize() const { return _screen; }
    /// Screen pixels; resets the safe area to the full screen.
    void SetScreenSize(int width, int height);
    UiRect SafeArea() const { return _safeArea; }
    void SetSafeArea(UiRect area) { _safeArea = area; }

    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);
    /// Live canvases in drawing order (sort order, then registration).
    std::vector<Canvas*> Canvases() const;

    void MarkLayoutDirty() { if (!_inLayout) _layoutDirty = true; }
    bool LayoutDirty() const { return _layoutDirty; }
    /// Runs every pending layout now ("update all canvases").
    void UpdateCanvases();

    /// Layout groups and fitters take part in the layout pass while they are live.
    void RegisterLayout(Component& c);
    void UnregisterLayout(Component& c);
    std::vector<Component*> LayoutComponents() const;

    EventSystem& Events() { return *_events; }
    engine::Clipboard& GetClipboard();
    /// The clipboard to use instead of the in-memory one (the window host's); not owned.
    void SetClipboard(engine::Clipboard* clipboard) { _clipboard = clipboard; }

    /// The renderer that draws at the end of every frame (window), or none (headless).
    void SetFrameRenderer(Renderer* renderer) { _frameRenderer = renderer; }
    Renderer* FrameRenderer() const { return _frameRenderer; }
    /// Draws the current state off-screen at the screen size (made on first use).
    Renderer& OffscreenRenderer();
    /// Renders off-screen and writes a PNG; throws on failure.
    void Screenshot(const std::string& file);

    /// Short messages drawn over everything each frame (the toasts).
    std::function<std::vector<std::string>()> ToastSource;
    /// The window's title as the app wants it now (the screen, unsaved work); the window
    /// host reads it every frame.
    std::function<std::string()> TitleSource;
    std::string Title() const;

    /// Raised by SetScreenSize when the size changed (a window resize, the "resize"
    /// command), after the layout was marked: screens that place things by size relayout.
    Event<Vec2> ScreenResized;

    /// Full screen as the app asked it (F11); the window host follows.
    bool Fullscreen() const { return _fullscreen; }
    void SetFullscreen(bool on) { _fullscreen = on; }

private:
    void RunLayout();
    void ReshapeTexts();

    Scene& _scene;
    Vec2 _screen{DEFAULT_WIDTH, DEFAULT_HEIGHT};
    UiRect _safeArea{0, 0, DEFAULT_WIDTH, DEFAULT_HEIGHT};
    std::vector<Canvas*> _canvases;
    std::vector<Ref<Component>> _layoutComponents;
    uint64_t _canvasSerial = 0;
    bool _layoutDirty = true;
    uint64_t _facesSeen = 0;  // FontCache::FacesVersion at the last reshape
    bool _inLayout = false;
    bool _fullscreen = false;
    std::unique_ptr<EventSystem> _events;
    std::unique_ptr<engine::Clipboard> _memoryClipboard;
    engine::Clipboard* _clipboard = nullptr;
    Renderer* _frameRenderer = nullptr;
    std::unique_ptr<Renderer> _offscreen;
    Connection _input, _layout, _draw;
};

}  // namespace engine::ui
