#pragma once
// Routes pointer input to the topmost raycast target under the pointer: down, up,
// click, begin drag, drag, end drag and scroll go to the first handler up the
// hierarchy from the hit; the mouse over a control marks it hovered. Also holds the
// keyboard focus (the field being edited) and the selected control (the focus ring that
// Tab and the arrows move, Enter and Space press). A key goes to the focused field if it
// wants it, else to the focus moves, else to KeyPressed. Input queued by a host is
// dispatched in the scene's input phase; the immediate calls dispatch at once.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/KeyPress.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Component;
class GameObject;
}

namespace engine::ui {

class Selectable;
class UiSystem;

class EventSystem {
public:
    static constexpr float DRAG_THRESHOLD = 10;
    /// The pointer id of presses made with Enter or Space on the selected control.
    static constexpr int KEYBOARD_POINTER = -1;

    explicit EventSystem(UiSystem& ui) : _ui(ui) {}

    /// The topmost raycast target at a screen point, or null.
    GameObject* Raycast(Vec2 screen) const;

    // Immediate dispatch.
    void PointerDown(Vec2 screen, int id = 0);
    void PointerMove(Vec2 screen, int id = 0);
    void PointerUp(Vec2 screen, int id = 0);
    void Scroll(Vec2 screen, Vec2 lines);
    void TextInput(const std::string& utf8);
    void Key(const std::string& key, KeyMods mods = {});
    /// The mouse moved with no button down (hover); Leave: it left the window.
    void PointerHover(Vec2 screen);
    void PointerLeave();

    // Queued for the next input phase (the window host).
    void QueuePointerDown(Vec2 screen, int id = 0) { _queue.push_back({Kind::Down, screen, {}, id, {}}); }
    void QueuePointerMove(Vec2 screen, int id = 0) { _queue.push_back({Kind::Move, screen, {}, id, {}}); }
    void QueuePointerUp(Vec2 screen, int id = 0) { _queue.push_back({Kind::Up, screen, {}, id, {}}); }
    void QueueScroll(Vec2 screen, Vec2 lines) { _queue.push_back({Kind::Scroll, screen, lines, 0, {}}); }
    void QueueText(std::string utf8) { _queue.push_back({Kind::Text, {}, {}, 0, std::move(utf8)}); }
    void QueueKey(std::string key, KeyMods mods = {}) { _queue.push_back({Kind::Key, {}, {}, 0, std::move(key), mods}); }
    void QueuePointerHover(Vec2 screen) { _queue.push_back({Kind::Hover, screen, {}, 0, {}}); }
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

    /// The control the keyboard acts on, or null; a pointer press selects what it
    /// pressed but hides the ring until the keyboard moves it.
    Selectable* Selected() const;
    /// Selects a control and shows the ring (null: none); a field selected this way takes
    /// the keyboard, and selecting away from the edited field ends its edit.
    void Select(Selectable* control);
    bool FocusRingShown() const { return _ringShown && Selected(); }
    Selectable* Hovered() const;
    /// The field being edited, else the control the ring shows on, else null.
    GameObject* FocusedObject() const;

    /// Keys nobody else took, for the app's shortcuts; a handler that acts sets Handled.
    Event<KeyPress&> KeyPressed;
    /// Typed text while no field has the keyboard (typing on a list opens its search).
    Event<const std::string&> TextWithoutFocus;

private:
    enum class Kind { Down, Move, Up, Scroll, Text, Key, Hover };
    struct Queued { Kind Type; Vec2 Pos; Vec2 Lines; int Id; std::string Text; KeyMods Mods{}; };
    struct Pointer {
        PointerData Data;
        Ref<GameObject> Press, DragTarget;
        bool Pressed = false, ClickCancelled = false, Dragging = false;
    };
    void SendUp(GameObject* press, PointerData& data);
    void Dispatch(const char* what, GameObject* target, const std::function<void()>& fn) const;
    /// Tab, Shift+Tab, the arrows, Enter and Space on the selection; whether it acted.
    bool MoveOrPress(const KeyPress& key);

    UiSystem& _ui;
    std::map<int, Pointer> _pointers;
    std::vector<Queued> _queue;
    Ref<GameObject> _lastHit, _lastPress, _lastClicked;
    Ref<Component> _focus;
    Ref<Component> _selected, _hovered;
    bool _ringShown = false;
};

}  // namespace engine::ui
