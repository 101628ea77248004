/*
 * Keeps one UI state per scene and drives it from the scene's phases: input goes to the event
 * system, then layout is rebuilt if something marked it dirty, then the frame renderer draws if
 * one is set. States sit in a static map keyed by scene address, so a life token tells a living
 * scene from a new one at the same address. Canvases and layout components register themselves,
 * which marks the layout dirty, and the queries return only the live ones.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <functional>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

struct Entry {
    // Shared, so the flag can still be read after the root itself is gone.
    std::shared_ptr<LifeToken> RootLife;  // the scene's root: dead once the scene is gone
    std::unique_ptr<UiSystem> System;
};

std::map<Scene*, Entry>& Systems() {
    static std::map<Scene*, Entry> systems;
    return systems;
}

}  // namespace

UiSystem::UiSystem(Scene& scene)
    : _scene(scene), _events(std::make_unique<EventSystem>(*this)), _memoryClipboard(std::make_unique<MemoryClipboard>()) {
    _input = scene.InputPhase.Subscribe([this] { _events->Process(); });
    _layout = scene.LayoutPhase.Subscribe([this] { RunLayout(); });
    _draw = scene.DrawPhase.Subscribe([this] {
        // Looked up at each draw, so the renderer can be set or cleared at any time after
        // construction.
        if (_frameRenderer) _frameRenderer->Render(*this);
    });
}

UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Of(Scene& scene) {
    auto& systems = Systems();
    auto it = systems.find(&scene);
    if (it != systems.end() && it->second.RootLife->Alive) return *it->second.System;
    // A new scene at the address of a gone one: its old state must not be reused,
    // and its connections point at an event that no longer exists.
    if (it != systems.end()) systems.erase(it);
    // Drop the state of every scene that is gone (its renderer holds a surface).
    std::erase_if(systems, [](const auto& kv) { return !kv.second.RootLife->Alive; });
    Entry e{scene.Root().Life(), std::make_unique<UiSystem>(scene)};
    // Stays valid after the move below, since it refers to the heap object and not to the entry.
    UiSystem& ui = *e.System;
    systems.emplace(&scene, std::move(e));
    return ui;
}

void UiSystem::Forget(Scene& scene) { Systems().erase(&scene); }

void UiSystem::SetScreenSize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    const Vec2 size{static_cast<float>(width), static_cast<float>(height)};
    // Compared after clamping: going from 1x1 to 0x0 is no change and raises no event.
    const bool changed = size != _screen;
    _screen = size;
    // Reset even when the size is the same, so a custom safe area has to be set after this call.
    _safeArea = {0, 0, _screen.x, _screen.y};
    MarkLayoutDirty();
    if (!changed) return;
    // A listener that throws is logged here; the new size and the dirty mark stay in place.
    try {
        ScreenResized.Raise(size);
    } catch (const std::exception& e) {
        Log::Error("Relayout after a resize to {}x{} failed: {}", width, height, e.what());
    }
}

std::string UiSystem::Title() const {
    if (!TitleSource) return "Blockshelf";
    try {
        return TitleSource();
    } catch (const std::exception& e) {
        Log::Error("The window title failed: {}", e.what());
        return "Blockshelf";
    }
}

void UiSystem::RegisterCanvas(Canvas& canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) != _canvases.end()) return;
    // A canvas that is removed and registered again gets a higher serial, so it then draws after
    // others of equal sort order.
    canvas.SetSerial(++_canvasSerial);
    _canvases.push_back(&canvas);
    MarkLayoutDirty();
}

void UiSystem::UnregisterCanvas(Canvas& canvas) {
    std::erase(_canvases, &canvas);
}

std::vector<Canvas*> UiSystem::Canvases() const {
    std::vector<Canvas*> out;
    for (Canvas* c : _canvases)
        if (c->IsAlive() && c->IsLive()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        return a->SortOrder() != b->SortOrder() ? a->SortOrder() < b->SortOrder() : a->Serial() < b->Serial();
    });
    return out;
}

void UiSystem::RegisterLayout(Component& c) {
    for (auto& r : _layoutComponents)
        if (r.Get() == &c) return;
    _layoutComponents.emplace_back(&c);
    MarkLayoutDirty();
}

void UiSystem::UnregisterLayout(Component& c) {
    // Also sweeps out references whose component is already gone.
    std::erase_if(_layoutComponents, [&](const Ref<Component>& r) { return !r || r.Get() == &c; });
    MarkLayoutDirty();
}

std::vector<Component*> UiSystem::LayoutComponents() const {
    std::vector<Component*> out;
    for (auto& r : _layoutComponents)
        if (Component* c = r.Get(); c && c->IsLive()) out.push_back(c);
    return out;
}

void UiSystem::RunLayout() {
    // Checked before the dirty flag, so that a layout marked during the reshaping still runs in
    // this pass.
    if (FontCache::FacesVersion() != _facesSeen) ReshapeTexts();
    if (!_layoutDirty) return;
    _inLayout = true;
    // Cleared before the rebuild. While _inLayout is set MarkLayoutDirty does nothing, so changes
    // made by the rebuild itself do not ask for another pass.
    _layoutDirty = false;
    try {
        LayoutRebuilder::RebuildAll(*this);
    } catch (...) {
        // Without this reset a failed rebuild would leave MarkLayoutDirty ignoring every later
        // request.
        _inLayout = false;
        throw;
    }
    _inLayout = false;
}

void UiSystem::ReshapeTexts() {
    // Noted before the walk: a face that arrives during it changes the version again and causes
    // another reshape next time.
    _facesSeen = FontCache::FacesVersion();
    // A face came that texts laid out before may need: each one is shaped again.
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        for (auto& c : o.Components())
            if (auto* t = dynamic_cast<Text*>(c.get()); t && t->IsAlive()) t->Reshape();
        for (auto& child : o.Children()) walk(*child);
    };
    for (Canvas* canvas : Canvases()) walk(canvas->Owner());
}

void UiSystem::UpdateCanvases() { RunLayout(); }

Clipboard& UiSystem::GetClipboard() { return _clipboard ? *_clipboard : *_memoryClipboard; }

Renderer& UiSystem::OffscreenRenderer() {
    int w = static_cast<int>(_screen.x), h = static_cast<int>(_screen.y);
    // A new size replaces the renderer, so a reference from an earlier call must not be kept
    // across a resize.
    if (!_offscreen || _offscreen->Width() != w || _offscreen->Height() != h) _offscreen = Renderer::CreateOffscreen(w, h);
    return *_offscreen;
}

void UiSystem::Screenshot(const std::string& file) {
    // Layout may be pending when this is called between frames, so it is brought up to date before
    // drawing.
    RunLayout();
    // With a window its own renderer is used; the off-screen one is made only when there is none.
    Renderer* r = _frameRenderer ? _frameRenderer : &OffscreenRenderer();
    r->Render(*this);
    r->SavePng(file);
}

}  // namespace engine::ui
