/*
 * Turns pointer, text and key input into handler calls on UI objects. Process drains the queue
 * into the same immediate methods that callers can use directly. A press raycasts once and stores
 * its press and drag targets per pointer id; moves and the release then work from that record, and
 * the release raycasts again to decide on a click. Keys go to the focused component first, then to
 * selection moves, then to KeyPressed. Handlers may destroy objects or change the focus, so
 * targets are held as Ref and looked up again between steps.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusNavigation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {

// Finds the nearest live T by walking up from o, and reports the object it sits on through owner,
// which becomes null when there is none. Components that are dead or not live are passed over, so
// an ancestor can take their place.
template <typename T>
T* Handler(GameObject* o, GameObject** owner = nullptr) {
    for (; o; o = o->Parent()) {
        for (auto& c : o->Components()) {
            if (!c->IsAlive() || !c->IsLive()) continue;
            if (auto* h = dynamic_cast<T*>(c.get())) {
                if (owner) *owner = o;
                return h;
            }
        }
    }
    if (owner) *owner = nullptr;
    return nullptr;
}

// Every live handler of that kind on the object gets the event, in component order.
template <typename T>
void ForEach(GameObject* o, const std::function<void(T&)>& fn) {
    if (!o) return;
    // Gathered before any is called, so a handler that adds or removes components doesn't disturb
    // the walk over Components().
    std::vector<T*> handlers;
    for (auto& c : o->Components())
        if (c->IsAlive() && c->IsLive())
            if (auto* h = dynamic_cast<T*>(c.get())) handlers.push_back(h);
    for (T* h : handlers) fn(*h);
}

GameObject* HandlerObject(GameObject* o, bool (*has)(GameObject&)) {
    for (; o; o = o->Parent())
        if (has(*o)) return o;
    return nullptr;
}

template <typename T>
bool Has(GameObject& o) {
    for (auto& c : o.Components())
        if (c->IsAlive() && c->IsLive() && dynamic_cast<T*>(c.get())) return true;
    return false;
}

// Depth-first search in which p stays in screen space and each node's matrix is built on the way
// down. A group that doesn't block raycasts hides its whole subtree, and so does a live mask when
// the point is outside it. Without a mask, a child that sticks out of its parent's rect can still
// be hit.
GameObject* HitNode(GameObject& o, const Affine2& parent, Vec2 p) {
    if (!o.ActiveInHierarchy()) return nullptr;
    auto* rt = o.GetComponent<RectTransform>();
    if (!rt) return nullptr;
    if (auto* g = o.GetComponent<CanvasGroup>(); g && g->IsLive() && !g->BlocksRaycasts()) return nullptr;
    Affine2 m = parent * rt->LocalMatrix();
    Vec2 local = m.Inverse().Apply(p);
    bool inside = rt->Rect().Contains(local);
    if (!inside) {
        if (auto* mask = o.GetComponent<RectMask>(); mask && mask->IsLive()) return nullptr;
    }
    auto& children = o.Children();
    // Later siblings are tried first and children before their parent, so the hit is the one on
    // top.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (GameObject* hit = HitNode(**it, m, p)) return hit;
    if (inside)
        for (auto& c : o.Components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->IsAlive() && g->IsLive() && g->RaycastTarget()) return &o;
    return nullptr;
}

}  // namespace

GameObject* EventSystem::Raycast(Vec2 screen) const {
    auto canvases = _ui.Canvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        GameObject& root = (*it)->Owner();
        // Composes the transforms of the objects above the canvas, since HitNode applies only
        // those from the canvas object down.
        Affine2 parent;
        for (const GameObject* p = root.Parent(); p; p = p->Parent())
            parent = Affine2::Trs(p->LocalPosition().XY(), p->LocalRotation().ZAngle(), p->LocalScale().XY()) * parent;
        if (GameObject* hit = HitNode(root, parent, screen)) return hit;
    }
    return nullptr;
}

// The catch surrounds the whole call, so one throwing handler also skips the remaining handlers on
// that object, but the event system carries on. Only exceptions derived from std::exception are
// caught.
void EventSystem::Dispatch(const char* what, GameObject* target, const std::function<void()>& fn) const {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error("UI {} handler on '{}' failed: {}", what, target ? target->Name() : "?", e.what());
    }
}

bool EventSystem::IsPressed(int id) const {
    auto it = _pointers.find(id);
    return it != _pointers.end() && it->second.Pressed;
}

Vec2 EventSystem::PointerPosition(int id) const {
    auto it = _pointers.find(id);
    return it != _pointers.end() ? it->second.Data.Position : Vec2{};
}

void EventSystem::PointerDown(Vec2 screen, int id) {
    Pointer& ptr = _pointers[id];
    // A second down without an up first ends the old press at its last position, so its handlers
    // still get their up.
    if (ptr.Pressed) PointerUp(ptr.Data.Position, id);
    ptr = Pointer{};
    ptr.Pressed = true;
    ptr.Data.PointerId = id;
    ptr.Data.Position = ptr.Data.PressPosition = screen;
    GameObject* hit = Raycast(screen);
    _lastHit = hit;
    _lastClicked = nullptr;
    GameObject* press = nullptr;
    // A down handler anywhere up the chain wins over a nearer object that only has a click
    // handler. Since a click must land on the press object, this choice also decides what can be
    // clicked.
    IPointerDownHandler* down = Handler<IPointerDownHandler>(hit, &press);
    if (!down) press = HandlerObject(hit, &Has<IPointerClickHandler>);
    ptr.Press = press;
    _lastPress = press;
    ptr.DragTarget = HandlerObject(hit, &Has<IDragHandler>);
    ptr.Data.PressTarget = press;
    if (id != KEYBOARD_POINTER) {
        // The keyboard goes on from what the mouse pressed; the ring waits for a key.
        _ringShown = false;
        Selectable* pressed = nullptr;
        for (GameObject* o = press; o && !pressed; o = o->Parent())
            if (auto* sel = o->GetComponent<Selectable>(); sel && sel->IsLive()) pressed = sel;
        // A press that finds no live Selectable clears the selection.
        _selected = pressed;
    }
    // A press elsewhere ends the focused field's edit.
    if (Component* f = _focus.Get(); f && (!hit || !hit->IsChildOf(f->Owner())) && hit != &f->Owner()) SetFocus(nullptr);
    // Runs after the focus check above, so a handler that takes the focus here keeps it.
    if (down) Dispatch("pointer down", press, [&] { ForEach<IPointerDownHandler>(press, [&](auto& h) { h.OnPointerDown(ptr.Data); }); });
}

void EventSystem::PointerMove(Vec2 screen, int id) {
    auto it = _pointers.find(id);
    if (it == _pointers.end() || !it->second.Pressed) return;
    Pointer& ptr = it->second;
    // Measured from the last recorded position, which advances even below the drag threshold.
    // Pressing at 0 and moving to 6, then 12, starts the drag on the second move with a Delta of
    // 6, not 12.
    ptr.Data.Delta = screen - ptr.Data.Position;
    ptr.Data.Position = screen;
    GameObject* dragObj = ptr.DragTarget.Get();
    if (!dragObj) return;
    if (!ptr.Dragging) {
        if ((screen - ptr.Data.PressPosition).Length() < DRAG_THRESHOLD) return;
        ptr.Dragging = ptr.Data.Dragging = true;
        // The first handler up that wants a drag in this direction takes it.
        Vec2 movement = screen - ptr.Data.PressPosition;
        // If no handler accepts the direction, dragObj stays the nearest one and gets the drag
        // anyway.
        for (GameObject* o = dragObj; o; o = HandlerObject(o->Parent(), &Has<IDragHandler>)) {
            bool accepts = false;
            for (auto& c : o->Components())
                if (c->IsAlive() && c->IsLive())
                    if (auto* h = dynamic_cast<IDragHandler*>(c.get()); h && h->AcceptsDrag(movement)) accepts = true;
            if (accepts) {
                dragObj = o;
                break;
            }
        }
        ptr.DragTarget = dragObj;
        GameObject* press = ptr.Press.Get();
        if (press && press != dragObj) {
            // The enclosing scroll view takes the drag: the press ends, no click.
            ptr.ClickCancelled = true;
            // The press gets its up now; clearing Press afterwards keeps PointerUp from sending a
            // second one.
            SendUp(press, ptr.Data);
            ptr.Press = nullptr;
        }
        Dispatch("begin drag", dragObj, [&] { ForEach<IBeginDragHandler>(dragObj, [&](auto& h) { h.OnBeginDrag(ptr.Data); }); });
    }
    // Looked up again because a begin drag handler may have destroyed the target.
    if (GameObject* d = ptr.DragTarget.Get())
        Dispatch("drag", d, [&] { ForEach<IDragHandler>(d, [&](auto& h) { h.OnDrag(ptr.Data); }); });
}

void EventSystem::PointerUp(Vec2 screen, int id) {
    auto it = _pointers.find(id);
    if (it == _pointers.end() || !it->second.Pressed) return;
    // A release at a new point counts as a move first, so the last stretch is dragged and can
    // itself cross the threshold.
    if (screen != it->second.Data.Position) PointerMove(screen, id);
    // Works on a copy with Pressed already cleared, so a handler can start a new press with the
    // same id without changing the data used here. The order for handlers is end drag, up, click.
    Pointer ptr = it->second;
    it->second.Pressed = false;
    ptr.Data.Position = screen;
    if (ptr.Dragging)
        if (GameObject* d = ptr.DragTarget.Get())
            Dispatch("end drag", d, [&] { ForEach<IEndDragHandler>(d, [&](auto& h) { h.OnEndDrag(ptr.Data); }); });
    GameObject* press = ptr.Press.Get();
    if (!press) return;
    SendUp(press, ptr.Data);
    // The up handler may have destroyed the press target.
    if (ptr.ClickCancelled || !press->IsAlive()) return;
    GameObject* clickObj = nullptr;
    // The click needs the nearest click handler under the release point to sit on the press
    // object. Sliding off a button cancels it; sliding off and back doesn't, unless another object
    // took the drag.
    IPointerClickHandler* click = Handler<IPointerClickHandler>(Raycast(screen), &clickObj);
    if (click && clickObj == press) {
        // Recorded only when it can act: a disabled control swallows the click.
        auto* sel = press->GetComponent<Selectable>();
        if (!sel || sel->IsInteractable()) _lastClicked = press;
        Dispatch("click", press, [&] { ForEach<IPointerClickHandler>(press, [&](auto& h) { h.OnPointerClick(ptr.Data); }); });
    }
}

void EventSystem::SendUp(GameObject* press, PointerData& data) {
    // Up goes to the press target's up handlers; if it has none, to the first above.
    GameObject* owner = nullptr;
    if (!Handler<IPointerUpHandler>(press, &owner)) return;
    Dispatch("pointer up", owner, [&] { ForEach<IPointerUpHandler>(owner, [&](auto& h) { h.OnPointerUp(data); }); });
}

void EventSystem::Scroll(Vec2 screen, Vec2 lines) {
    PointerData data;
    data.Position = screen;
    data.ScrollDelta = lines;
    GameObject* owner = nullptr;
    // Unlike the other pointer events, this calls a single component, not each handler on the
    // object.
    if (auto* h = Handler<IScrollHandler>(Raycast(screen), &owner)) Dispatch("scroll", owner, [&] { h->OnScroll(data); });
}

void EventSystem::SetFocus(Component* focus) {
    Component* old = _focus.Get();
    if (old == focus) return;
    // Stored before the old component is told, so OnFocusLost already sees the new focus. The new
    // component gets no call from here.
    _focus = focus;
    if (old)
        if (auto* k = dynamic_cast<IKeyboardFocus*>(old)) Dispatch("focus lost", &old->Owner(), [&] { k->OnFocusLost(); });
}

void EventSystem::TextInput(const std::string& utf8) {
    // Any focused component stops the text here, even one that doesn't implement IKeyboardFocus;
    // Key, by contrast, passes on what isn't wanted.
    if (Component* f = _focus.Get()) {
        if (auto* k = dynamic_cast<IKeyboardFocus*>(f)) Dispatch("text input", &f->Owner(), [&] { k->OnTextInput(utf8.c_str()); });
        return;
    }
    Dispatch("typed text", nullptr, [&] { TextWithoutFocus.Raise(utf8); });
}

void EventSystem::Key(const std::string& key, KeyMods mods) {
    KeyPress press{key, mods};
    if (Component* f = _focus.Get())
        if (auto* k = dynamic_cast<IKeyboardFocus*>(f); k && k->WantsKey(press)) {
            Dispatch("key", &f->Owner(), [&] { k->OnKey(key.c_str()); });
            return;
        }
    if (MoveOrPress(press)) return;
    Dispatch("key", nullptr, [&] { KeyPressed.Raise(press); });
}

Selectable* EventSystem::Selected() const { return dynamic_cast<Selectable*>(_selected.Get()); }
Selectable* EventSystem::Hovered() const { return dynamic_cast<Selectable*>(_hovered.Get()); }

GameObject* EventSystem::FocusedObject() const {
    if (Component* f = _focus.Get(); f && dynamic_cast<Selectable*>(f)) return &f->Owner();
    return FocusRingShown() ? &Selected()->Owner() : nullptr;
}

void EventSystem::Select(Selectable* control) {
    _selected = control;
    _ringShown = control != nullptr;
    if (!control) return;
    Component* f = _focus.Get();
    // The focus is kept when it is on the control's own object, so selecting the field being
    // edited doesn't end its edit.
    if (f && &f->Owner() != &control->Owner()) SetFocus(nullptr);
    ScrollIntoView(control->Owner());
    // A field the ring lands on starts its edit as a tap would (the caret at its end).
    if (auto* field = dynamic_cast<InputField*>(control); field && _focus.Get() != control) field->Focus();
}

bool EventSystem::MoveOrPress(const KeyPress& key) {
    // Shift is allowed because it reverses the order; the arrows, Return and Space need no
    // modifiers at all.
    const bool tab = key.Key == "Tab" && !key.Mods.Ctrl && !key.Mods.Alt;
    const bool press = (key.Key == "Return" || key.Key == "Space") && key.Mods.None();
    FocusDirection direction{};
    bool arrow = key.Mods.None();
    if (key.Key == "Up") direction = FocusDirection::Up;
    else if (key.Key == "Down") direction = FocusDirection::Down;
    else if (key.Key == "Left") direction = FocusDirection::Left;
    else if (key.Key == "Right") direction = FocusDirection::Right;
    else arrow = false;
    if (!tab && !press && !arrow) return false;
    // The candidates and rects below depend on current layout, so it is brought up to date before
    // they are read.
    _ui.UpdateCanvases();
    Selectable* current = Selected();
    std::vector<FocusCandidate> all = FocusCandidates(_ui);
    const bool currentReachable =
        current && std::any_of(all.begin(), all.end(), [&](const FocusCandidate& c) { return c.Control == current; });
    if (press) {
        // Only a control the user can see the ring on: a stale selection lets the key go on.
        if (!currentReachable || !_ringShown) return false;
        UiRect visible = VisibleScreenRect(_ui, current->Owner());
        // Goes through the normal press path at the centre of the visible part, so the usual
        // handlers and click rules apply. The special id keeps PointerDown from hiding the ring or
        // changing the selection.
        PointerDown(visible.Center(), KEYBOARD_POINTER);
        PointerUp(visible.Center(), KEYBOARD_POINTER);
        return true;
    }
    if (tab) {
        // With the ring hidden and the selection unreachable, the search gets no starting control.
        Select(NextInReadingOrder(all, _ringShown || currentReachable ? current : nullptr, key.Mods.Shift));
        return Selected() != nullptr;
    }
    // Nothing usable to move from: the arrow selects the first candidate, whatever its direction.
    if (!currentReachable) {
        if (all.empty()) return false;
        Select(all.front().Control);
        return true;
    }
    Selectable* next = NearestInDirection(all, current, direction);
    if (!next) {
        // The next row may still be outside the list's view: scroll by one control and look again.
        GameObject& o = current->Owner();
        // Moves the control's rect by its own size, with y growing upwards: a row from 100 to 160
        // asks for 40 to 100 on Down.
        UiRect r = o.GetComponent<RectTransform>()->ScreenRect();
        switch (direction) {
        case FocusDirection::Up: r.y += r.h; break;
        case FocusDirection::Down: r.y -= r.h; break;
        case FocusDirection::Left: r.x -= r.w; break;
        case FocusDirection::Right: r.x += r.w; break;
        }
        for (GameObject* p = o.Parent(); p; p = p->Parent())
            if (auto* scroll = p->GetComponent<ScrollRect>(); scroll && scroll->IsLive()) {
                // Only the nearest live scroll view is asked, not those around it.
                scroll->ShowScreenRect(r);
                break;
            }
        // Scrolling moves the controls, so layout and candidates are both taken afresh for the
        // second look.
        _ui.UpdateCanvases();
        next = NearestInDirection(FocusCandidates(_ui), current, direction);
    }
    if (next) Select(next);
    return true;  // an arrow at the edge stays where it is
}

void EventSystem::PointerHover(Vec2 screen) {
    Selectable* over = nullptr;
    // Climbs from the hit, so a label inside a button hovers the button.
    for (GameObject* o = Raycast(screen); o && !over; o = o->Parent())
        if (auto* sel = o->GetComponent<Selectable>(); sel && sel->IsLive()) over = sel;
    Selectable* old = Hovered();
    if (old == over) return;
    if (old) old->SetHovered(false);
    _hovered = over;
    if (over) over->SetHovered(true);
}

void EventSystem::PointerLeave() {
    if (Selectable* old = Hovered()) old->SetHovered(false);
    _hovered = nullptr;
}

void EventSystem::Process() {
    std::vector<Queued> queue;
    // Swapped out first, so input queued by a handler waits for the next call and the loop's
    // vector stays unchanged.
    queue.swap(_queue);
    for (size_t i = 0; i < queue.size(); ++i) {
        const Queued& q = queue[i];
        switch (q.Type) {
        case Kind::Down: PointerDown(q.Pos, q.Id); break;
        case Kind::Move:
            // Skips a move directly followed by another of the same pointer. Nothing is lost from
            // Delta, as the recorded position advances only on dispatched moves: 0 to 5 to 9
            // arrives as one move of 9. An event in between, even another pointer's move, keeps
            // both.
            if (i + 1 < queue.size() && queue[i + 1].Type == Kind::Move && queue[i + 1].Id == q.Id) break;
            PointerMove(q.Pos, q.Id);
            break;
        case Kind::Up: PointerUp(q.Pos, q.Id); break;
        case Kind::Scroll: Scroll(q.Pos, q.Lines); break;
        case Kind::Text: TextInput(q.Text); break;
        case Kind::Key: Key(q.Text, q.Mods); break;
        case Kind::Hover:
            // Only the last hover of a run counts, which saves a raycast for each one skipped.
            if (i + 1 < queue.size() && queue[i + 1].Type == Kind::Hover) break;
            PointerHover(q.Pos);
            break;
        }
    }
}

}  // namespace engine::ui
