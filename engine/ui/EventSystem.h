#pragma once
// Routes pointer input to the topmost raycast target under the pointer: down, up,
// click, begin drag, drag, end drag and scroll go to the first handler up the
// hierarchy from the hit. Also holds the keyboard focus. Input queued by a host is
// dispatched in the scene's input phase; the immediate calls dispatch at once.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Component;
class GameObject;
}

namespace engine::ui {

class UiSystem;

class EventSystem {
public:
    static constexpr float DRAG_THRESHOLD = 10;

    explicit EventSystem(UiSystem& ui) : _ui(ui) {}

    /// The topmost raycast target at a screen point, or null.
    GameObject* Raycast(Vec2 screen) const;

    // Immediate dispatch.
    void PointerDown(Vec2 screen, int id = 0);
    void PointerMove(Vec2 screen, int id = 0);
    void PointerUp(Vec2 screen, int id = 0);
    void Scroll(Vec2 screen, Vec2 lines);
    void TextInput(const std::string& utf8);
    void Key(const std::string& key);

    // Queued for the next input phase (the window host).
    void QueuePointerDown(Vec2 screen, int id = 0) { _queue.push_back({Kind::Down, screen, {}, id, {}}); }
    void QueuePointerMove(Vec2 screen, int id = 0) { _queue.push_back({Kind::Move, screen, {}, id, {}}); }
    void QueuePointerUp(Vec2 screen, int id = 0) { _queue.push_back({Kind::Up, screen, {}, id, {}}); }
    void QueueScroll(Vec2 screen, Vec2 lines) { _queue.push_back({Kind::Scroll, screen, lines, 0, {}}); }
    void QueueText(std::string utf8) { _queue.push_back({Kind::Text, {}, {}, 0, std::move(utf8)}); }
    void QueueKey(std::string key) { _queue.push_back({Kind::Key, {}, {}, 0, std::move(key)}); }
    /// Dispatches what was queued; consecutive moves of a pointer become one.
    void Process();

    /// What the last press hit and which handler took it (automation).
    GameObject* LastHit() const { return _lastHit.Get(); }
    GameObject* LastPressTarget() const { return _lastPress.Get(); }
    GameObject* LastClicked() const { return _lastClicked.Get(); }
    bool IsPressed(int id = 0) const;
    /// Where the pointer was last seen (its release point once released).
    Vec2 PointerPosition(int id = 0) const;

    /// The component that gets the keyboard; a different one (or null) ends the old one's edit.
    void SetFocus(Component* focus);
    Component* Focus() const { return _focus.Get(); }

private:
    enum class Kind { Down, Move, Up, Scroll, Text, Key };
    struct Queued { Kind Type; Vec2 Pos; Vec2 Lines; int Id; std::string Text; };
    struct Pointer {
        PointerData Data;
        Ref<GameObject> Press, DragTarget;
        bool Pressed = false, ClickCancelled = false, Dragging = false;
    };
    void SendUp(GameObject* press, PointerData& data);
    void Dispatch(const char* what, GameObject* target, const std::function<void()>& fn) const;

    UiSystem& _ui;
    std::map<int, Pointer> _pointers;
    std::vector<Queued> _queue;
    Ref<GameObject> _lastHit, _lastPress, _lastClicked;
    Ref<Component> _focus;
};

}  // namespace engine::ui
