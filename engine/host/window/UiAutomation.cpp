/*
 * Lets an automation client operate and inspect the UI through commands, probes and an extension
 * of the "get" answer, all registered on the driver. Pointer commands first update the canvases,
 * then turn a point or an object path into a screen position and feed it to the EventSystem, whose
 * state afterwards supplies the answer. Bad requests are reported by throwing, which the driver
 * turns into an error answer. Nothing is cached between commands: each looks up the UiSystem, and
 * any object it names, when it runs.
 */
#include "engine/host/window/UiAutomation.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/host/AutomationArgs.h"
#include "engine/host/AutomationDriver.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/ObjectPath.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToastLayout.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

using Json = AutomationDriver::Json;
using namespace engine::ui;

// Turns a missing object into JSON null, so answers keep the member instead of dropping it.
Json PathOrNull(GameObject* o) { return o ? Json(ObjectPath::Of(*o)) : Json(nullptr); }

}  // namespace

// Has external linkage, unlike the helpers around it, so other source files can call it too.
Json FocusPath(EventSystem& events) { return PathOrNull(events.FocusedObject()); }

namespace {

/// The part of the object's rect that is on screen and inside every clipping ancestor.
UiRect VisibleRect(UiSystem& ui, GameObject& o) {
    // Each way of having no usable rect throws its own message, so a client learns whether the
    // object is no UI object, inactive or clipped away.
    auto* rt = o.GetComponent<RectTransform>();
    if (!rt) throw std::runtime_error("'" + ObjectPath::Of(o) + "' is not a UI object");
    if (!o.ActiveInHierarchy()) throw std::runtime_error("'" + ObjectPath::Of(o) + "' is not active");
    UiRect r = rt->ScreenRect();
    Vec2 s = ui.ScreenSize();
    r = UiRect::Intersect(r, {0, 0, s.x, s.y});
    // Each live mask above the object narrows the rect further. Callers aim at the centre of what
    // remains, so a half-scrolled row is pressed on the part that shows and not at its hidden
    // middle.
    for (GameObject* p = o.Parent(); p; p = p->Parent())
        if (auto* mask = p->GetComponent<RectMask>(); mask && mask->IsLive())
            if (auto* prt = p->GetComponent<RectTransform>()) r = UiRect::Intersect(r, prt->ScreenRect());
    if (r.Empty()) throw std::runtime_error("'" + ObjectPath::Of(o) + "' is not visible");
    return r;
}

// The member names are parameters because the same reader serves positions ("x", "y") and the
// offset of a drag ("dx", "dy").
Vec2 ReadPoint(const Json& c, const char* x, const char* y) {
    return {automation_args::Coordinate(c, x), automation_args::Coordinate(c, y)};
}

InputField& FieldOf(GameObject& o) {
    auto* f = o.GetComponent<InputField>();
    if (!f) throw std::runtime_error("'" + ObjectPath::Of(o) + "' has no input field");
    return *f;
}

/// One entry per active, visible label: its rect and the rect its laid-out glyphs cover.
Json LayoutProbe(UiSystem& ui, Scene& scene) {
    Json texts = Json::array();
    ui.UpdateCanvases();
    for (Text* t : scene.Root().GetComponentsInChildren<Text>()) {
        if (!t->IsLive() || t->GetText().empty() || CanvasGroup::EffectiveAlpha(t->Owner()) <= 0) continue;
        bool onCanvas = false;  // labels outside a canvas are never drawn
        for (GameObject* p = &t->Owner(); p && !onCanvas; p = p->Parent()) onCanvas = p->GetComponent<Canvas>() != nullptr;
        if (!onCanvas) continue;
        // VisibleRect serves purely as a filter here: its exception means that the label is
        // clipped away or inactive, so the label is left out and the probe carries on.
        try {
            VisibleRect(ui, t->Owner());
        } catch (const std::runtime_error&) {
            continue;
        }
        auto* rt = t->Owner().GetComponent<RectTransform>();
        UiRect screen = rt->ScreenRect();
        UiRect local = rt->Rect();
        UiRect drawnLocal = t->DrawnRect();
        // Screen pixels per local unit on each axis, with 1 for a rect without size to avoid
        // dividing by zero. If a label is 100 units wide locally and 200 pixels on screen, sx is
        // 2, and glyphs starting 10 units inside the rect are reported 20 pixels inside it.
        float sx = local.w > 0 ? screen.w / local.w : 1, sy = local.h > 0 ? screen.h / local.h : 1;
        UiRect drawn{screen.x + (drawnLocal.x - local.x) * sx, screen.y + (drawnLocal.y - local.y) * sy, drawnLocal.w * sx,
                     drawnLocal.h * sy};
        // Half a pixel of tolerance keeps rounding from being reported as overflow. A label that
        // drew nothing has zero width and never counts as overflowing.
        const float slack = 0.5f;
        bool overflow = drawn.w > 0 && (drawn.x < screen.x - slack || drawn.XMax() > screen.XMax() + slack ||
                                        drawn.y < screen.y - slack || drawn.YMax() > screen.YMax() + slack);
        const TextLayout& layout = t->DrawnLayout();
        texts.push_back({{"path", ObjectPath::Of(t->Owner())},
                         {"text", t->GetText()},
                         {"rect", {screen.x, screen.y, screen.w, screen.h}},
                         {"drawn", {drawn.x, drawn.y, drawn.w, drawn.h}},
                         {"overflow", overflow},
                         {"truncated", layout.Truncated},
                         {"missingGlyphs", layout.MissingGlyphs}});
    }
    return texts;
}

}  // namespace

void RegisterUiAutomation(AutomationDriver& driver) {
    // The handlers outlive this function, so they capture the driver's address and not a local.
    // The ui lambda fetches the scene's UiSystem on each call.
    AutomationDriver* d = &driver;
    auto ui = [d]() -> UiSystem& { return UiSystem::Of(d->GetRuntime().GetScene()); };

    driver.RegisterProbe("layout", [d, ui] { return Json{{"texts", LayoutProbe(ui(), d->GetRuntime().GetScene())}}; });

    driver.RegisterCommand("tap", [d, ui](const Json& c) {
        UiSystem& u = ui();
        u.UpdateCanvases();
        // A given "x" wins over "path", and "y" is then read as well. Without "x" the object must
        // be visible, or VisibleRect throws before anything is pressed.
        Vec2 p = c.contains("x") ? ReadPoint(c, "x", "y") : VisibleRect(u, d->Resolve(c)).Center();
        EventSystem& ev = u.Events();
        // Press and release happen in one command with no frame between them. The hit and the
        // target are read while the pointer is down, the clicked object only after the release.
        ev.PointerDown(p);
        Json answer{{"hit", PathOrNull(ev.LastHit())}, {"x", p.x}, {"y", p.y}};
        // Falls back to the object hit when nothing took the press.
        GameObject* target = ev.LastPressTarget() ? ev.LastPressTarget() : ev.LastHit();
        answer["target"] = PathOrNull(target);
        ev.PointerUp(p);
        answer["clicked"] = PathOrNull(ev.LastClicked());
        return answer;
    });

    driver.RegisterCommand("drag", [d, ui](const Json& c) {
        UiSystem& u = ui();
        u.UpdateCanvases();
        Vec2 start = c.contains("x") ? ReadPoint(c, "x", "y") : VisibleRect(u, d->Resolve(c)).Center();
        Vec2 delta = ReadPoint(c, "dx", "dy");
        // The minimum of 1 guarantees at least one move and keeps the division below from being by
        // zero.
        const int frames = static_cast<int>(automation_args::Integer(c, "frames", 1, 100000, 10));
        EventSystem& ev = u.Events();
        ev.PointerDown(start);
        Json answer{{"hit", PathOrNull(ev.LastHit())}};
        // Moves in equal steps and runs a frame after each, so scene code sees the drag in
        // progress. With dx 100 and 10 frames the pointer is 10 pixels along in the first frame,
        // 20 in the second and at the full offset in the last, where it is then released.
        for (int i = 1; i <= frames; ++i) {
            ev.PointerMove(start + delta * (static_cast<float>(i) / frames));
            d->Host().RunFrame();
        }
        ev.PointerUp(start + delta);
        answer["clicked"] = PathOrNull(ev.LastClicked());
        return answer;
    });

    // Writes to the named field directly, without going through the EventSystem, so the field
    // needs no focus first. The answer holds the field's text afterwards, which can be compared
    // with what was sent.
    driver.RegisterCommand("type", [d](const Json& c) {
        InputField& f = FieldOf(d->Resolve(c));
        if (!f.IsInteractable()) throw std::runtime_error("the field is not interactable");
        f.TypeText(c.at("text").get<std::string>());
        return Json{{"text", f.GetText()}};
    });

    driver.RegisterCommand("endedit", [d](const Json& c) {
        InputField& f = FieldOf(d->Resolve(c));
        // Must be read before EndEdit, since "ended" reports whether the field was being edited
        // when the command arrived.
        bool wasFocused = f.IsFocused();
        f.EndEdit();
        return Json{{"text", f.GetText()}, {"ended", wasFocused}};
    });

    // A key as the keyboard sends it, with its modifiers: to the field being edited if
    // it wants it, else the focus moves, else the app's shortcuts.
    driver.RegisterCommand("key", [ui](const Json& c) {
        const std::string key = c.at("key").get<std::string>();
        if (key.empty()) throw std::runtime_error("key must not be empty");
        std::vector<std::string> names;
        // The check has to come first: indexing a const JSON object with a key it lacks is
        // undefined behaviour.
        if (c.contains("mods")) {
            if (!c["mods"].is_array()) throw std::runtime_error("mods must be an array of \"ctrl\", \"shift\", \"alt\"");
            for (const Json& m : c["mods"]) {
                if (!m.is_string()) throw std::runtime_error("mods must be an array of \"ctrl\", \"shift\", \"alt\"");
                names.push_back(m.get<std::string>());
            }
        }
        const KeyMods mods = ParseKeyMods(names);
        EventSystem& ev = ui().Events();
        // Taken before the key is sent, because the key may itself move or end the focus.
        // "focused" therefore describes the moment of the press, while "selected" describes the
        // result.
        Component* focus = ev.Focus();
        ev.Key(key, mods);
        return Json{{"key", key}, {"focused", focus != nullptr}, {"selected", PathOrNull(ev.Selected() ? &ev.Selected()->Owner() : nullptr)}};
    });

    // Text as the keyboard types it, to the field being edited or, with none, to the app.
    driver.RegisterCommand("text", [ui](const Json& c) {
        const std::string text = c.at("text").get<std::string>();
        EventSystem& ev = ui().Events();
        ev.TextInput(text);
        // Read after the text is delivered, unlike in "key", so it names the focus the input left
        // behind.
        Component* focus = ev.Focus();
        return Json{{"focus", PathOrNull(focus ? &focus->Owner() : nullptr)}};
    });

    // The window resized by its user: the same call a window's size change makes.
    driver.RegisterCommand("resize", [ui](const Json& c) {
        const int w = static_cast<int>(automation_args::Integer(c, "width", 1, 16384));
        const int h = static_cast<int>(automation_args::Integer(c, "height", 1, 16384));
        UiSystem& u = ui();
        u.SetScreenSize(w, h);
        u.UpdateCanvases();
        // Answers with the size the UiSystem now holds and not with the requested numbers.
        return Json{{"width", static_cast<int>(u.ScreenSize().x)}, {"height", static_cast<int>(u.ScreenSize().y)}};
    });

    // Wheel notches over an object or a point (positive: up, as the wheel turns away).
    driver.RegisterCommand("wheel", [d, ui](const Json& c) {
        UiSystem& u = ui();
        u.UpdateCanvases();
        Vec2 p = c.contains("x") ? ReadPoint(c, "x", "y") : VisibleRect(u, d->Resolve(c)).Center();
        // Without "notches" the wheel turns one notch down. "across" is the horizontal part and
        // goes into x of the scroll vector, "notches" into y.
        const double notches = automation_args::Number(c, "notches", -1000, 1000, -1);
        const double across = automation_args::Number(c, "across", -1000, 1000, 0);
        u.Events().Scroll(p, {static_cast<float>(across), static_cast<float>(notches)});
        return Json{{"x", p.x}, {"y", p.y}};
    });

    // The mouse over a point or an object with no button down.
    driver.RegisterCommand("hover", [d, ui](const Json& c) {
        UiSystem& u = ui();
        u.UpdateCanvases();
        EventSystem& ev = u.Events();
        // "leave" takes precedence: a point or path sent along with it is not looked at.
        if (c.value("leave", false)) ev.PointerLeave();
        else ev.PointerHover(c.contains("x") ? ReadPoint(c, "x", "y") : VisibleRect(u, d->Resolve(c)).Center());
        return Json{{"hovered", PathOrNull(ev.Hovered() ? &ev.Hovered()->Owner() : nullptr)}};
    });

    driver.RegisterProbe("window", [ui] {
        UiSystem& u = ui();
        EventSystem& ev = u.Events();
        return Json{{"window",
                     {{"title", u.Title()},
                      {"fullscreen", u.Fullscreen()},
                      {"width", static_cast<int>(u.ScreenSize().x)},
                      {"height", static_cast<int>(u.ScreenSize().y)},
                      {"focus", FocusPath(ev)},
                      {"focusRing", ev.FocusRingShown()},
                      {"hovered", PathOrNull(ev.Hovered() ? &ev.Hovered()->Owner() : nullptr)}}}};
    });

    // The toast on screen now and where it goes, as the renderer places it.
    driver.RegisterCommand("toastshown", [ui](const Json&) {
        UiSystem& u = ui();
        u.UpdateCanvases();
        // ToastSource may be unset, and calling an empty std::function would throw, so that case
        // is treated as having no toasts.
        const std::vector<std::string> shown = u.ToastSource ? u.ToastSource() : std::vector<std::string>{};
        if (shown.empty()) return Json{{"toast", nullptr}};
        // Only the first toast in the list is placed and reported.
        const UiRect r = LayOutToast(shown.front(), u.ScreenSize(), ToastObstacles(u)).Rect;
        return Json{{"toast", {{"text", shown.front()}, {"rect", {r.x, r.y, r.w, r.h}}}}};
    });

    driver.RegisterCommand("screenshot", [ui](const Json& c) {
        std::string file = c.at("file").get<std::string>();
        // Rejected before the UiSystem is asked to write anything.
        if (file.empty()) throw std::runtime_error("file must not be empty");
        ui().Screenshot(file);
        Vec2 s = ui().ScreenSize();
        return Json{{"file", file}, {"width", static_cast<int>(s.x)}, {"height", static_cast<int>(s.y)}};
    });

    driver.RegisterCommand("screen", [ui](const Json& c) {
        UiSystem& u = ui();
        // One dimension is enough, as the other keeps its current value: on a 1280 by 720 screen,
        // a width of 800 alone gives 800 by 720.
        if (c.contains("width") || c.contains("height")) {
            const int w = static_cast<int>(automation_args::Integer(c, "width", 1, 16384, static_cast<int>(u.ScreenSize().x)));
            const int h = static_cast<int>(automation_args::Integer(c, "height", 1, 16384, static_cast<int>(u.ScreenSize().y)));
            u.SetScreenSize(w, h);
        }
        if (c.contains("safe_area")) {
            const Json& a = c.at("safe_area");
            if (!a.is_array() || a.size() != 4) throw std::runtime_error("safe_area must be [x, y, w, h]");
            // Gives the four array elements names, because the coordinate reader looks values up
            // by member name.
            const Json box = {{"x", a[0]}, {"y", a[1]}, {"w", a[2]}, {"h", a[3]}};
            u.SetSafeArea({automation_args::Coordinate(box, "x"), automation_args::Coordinate(box, "y"),
                           automation_args::Coordinate(box, "w"), automation_args::Coordinate(box, "h")});
        }
        // Read after both optional changes, so a command with neither simply reports the current
        // state.
        UiRect a = u.SafeArea();
        return Json{{"width", static_cast<int>(u.ScreenSize().x)}, {"height", static_cast<int>(u.ScreenSize().y)}, {"safe_area", {a.x, a.y, a.w, a.h}}};
    });

    driver.RegisterCommand("clipboard", [ui](const Json& c) {
        Clipboard& cb = ui().GetClipboard();
        // Without "set" the clipboard is only read; with it, the answer is read back after the
        // change.
        if (c.contains("set")) cb.SetText(c.at("set").get<std::string>());
        return Json{{"text", cb.GetText()}};
    });

    // Runs for the object a "get" asks about and adds members according to its components. An
    // object without a RectTransform gets none of them.
    driver.RegisterGetExtension([](GameObject& o, Json& answer) {
        auto* rt = o.GetComponent<RectTransform>();
        if (!rt) return;
        UiRect r = rt->ScreenRect();
        answer["rect"] = {r.x, r.y, r.w, r.h};
        answer["alpha"] = CanvasGroup::EffectiveAlpha(o);
        // The order decides for objects with several of these components: an input field's text
        // wins over a label's, and that over a dropdown's selection.
        if (auto* f = o.GetComponent<InputField>()) answer["text"] = f->GetText();
        else if (auto* t = o.GetComponent<Text>()) answer["text"] = t->GetText();
        else if (auto* dd = o.GetComponent<Dropdown>()) answer["text"] = dd->SelectedText();
        if (auto* t = o.GetComponent<Toggle>()) answer["isOn"] = t->IsOn();
        // The form of "value" depends on the component: a single value for a slider or dropdown,
        // an [x, y] pair for a scroll view.
        if (auto* s = o.GetComponent<Slider>()) answer["value"] = s->Value();
        else if (auto* dd = o.GetComponent<Dropdown>()) answer["value"] = dd->Value();
        else if (auto* sr = o.GetComponent<ScrollRect>()) {
            Vec2 n = sr->NormalizedPosition();
            answer["value"] = {n.x, n.y};
        }
        // Tested apart from the chain above, so a control can report its value and its interaction
        // state together.
        if (auto* s = o.GetComponent<Selectable>()) {
            answer["interactable"] = s->IsInteractable();
            answer["hovered"] = s->IsHovered();
        }
        if (auto* img = o.GetComponent<Image>()) {
            answer["sprite"] = img->GetSprite() ? Json(img->GetSprite()->Name) : Json(nullptr);
            answer["fillAmount"] = img->FillAmount();
            const Color c = img->GetColor();
            answer["color"] = {c.r, c.g, c.b, c.a};
        }
        if (auto* raw = o.GetComponent<RawImage>()) {
            // A texture without a name is reported as "texture", which keeps it distinct from null
            // for no texture at all.
            if (!raw->GetTexture()) answer["texture"] = nullptr;
            else answer["texture"] = raw->TextureName().empty() ? Json("texture") : Json(raw->TextureName());
            // Where the picture is drawn, in screen pixels, and its own size.
            const UiRect local = rt->Rect(), screen = rt->ScreenRect();
            // Screen pixels per local unit, taken from the width and used for both axes. At a
            // ratio of 2, a picture drawn 5 units in from the rect's left edge is reported 10
            // pixels in from it on screen.
            const float ppu = local.w > 0 ? screen.w / local.w : 1;
            const UiRect d = raw->DrawnRect(ppu);
            answer["drawnRect"] = {screen.x + (d.x - local.x) * ppu, screen.y + (d.y - local.y) * ppu, d.w * ppu, d.h * ppu};
            const Vec2 picture = raw->PictureSize();
            answer["pictureSize"] = {picture.x, picture.y};
            answer["pixelArt"] = raw->PixelArt();
            answer["fit"] = raw->Fit() == RawImageFit::Contain ? "contain" : "stretch";
        }
    });
}

}  // namespace engine
