/*
 * Keeps a selected index over a list of strings and builds the open list from scratch at each
 * Show. The list is a blocker with a panel of buttons, created under the canvas rather than under
 * the control, so Hide has to destroy it explicitly. Row buttons feed their index back through
 * SetValue, which updates the caption before the listeners run.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"

namespace engine::ui {

void Dropdown::ClearOptions() {
    _options.clear();
    _value = 0;
    RefreshCaption();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    _options.insert(_options.end(), options.begin(), options.end());
    RefreshCaption();
}

std::string Dropdown::SelectedText() const {
    if (_options.empty()) return {};
    return _options[static_cast<size_t>(std::clamp(_value, 0, static_cast<int>(_options.size()) - 1))];
}

void Dropdown::Set(int v, bool notify) {
    int c = _options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(_options.size()) - 1);
    // Compared after clamping, so with three options and value 2, setting 9 changes nothing and
    // notifies nobody.
    if (c == _value) return;
    _value = c;
    RefreshCaption();
    if (!notify) return;
    // Iterates a copy, so a listener may add or clear listeners. Each call reads _value afresh: if
    // one listener changes it, later ones get the new value.
    auto listeners = _listeners;
    for (auto& fn : listeners) fn(_value);
}

void Dropdown::RefreshCaption() {
    if (Text* t = _caption.Get()) t->SetText(SelectedText());
}

void Dropdown::OnPointerClick(PointerData&) {
    if (!IsInteractable()) return;
    if (IsExpanded()) Hide();
    else Show();
}

void Dropdown::Show() {
    Hide();
    Canvas* canvas = Owner().GetComponentInParent<Canvas>();
    if (!canvas || _options.empty()) return;
    auto* own = Owner().GetComponent<RectTransform>();
    float rowH = own ? std::max(own->Size().y, 60.0f) : 100;
    // A full-screen blocker closes the list on a tap outside it.
    GameObject& list = CreateStretched(canvas->Owner(), "DropdownList");
    _list = &list;
    auto& blocker = list.AddComponent<Image>();
    blocker.SetColor({0, 0, 0, 0.25f});
    // The callbacks belong to the list's buttons, so they look the dropdown up through a Ref in
    // case it is gone when they run.
    Ref<Dropdown> self(this);
    list.AddComponent<Button>().AddListener([self] {
        if (Dropdown* d = self.Get()) d->Hide();
    });
    GameObject& panel = CreateUiObject(list, "Panel");
    auto& prt = *panel.GetComponent<RectTransform>();
    // Under the control, in canvas units.
    auto corners = own ? own->WorldCorners() : std::array<Vec3, 4>{};
    float s = canvas->ScaleFactor();
    Vec2 canvasSize = canvas->Size();
    float width = own ? own->Size().x : 400;
    float left = corners[0].x / s, bottom = corners[0].y / s;
    float height = rowH * static_cast<float>(_options.size());
    float top = bottom;
    // The pivot is the panel's top left, so top is its upper edge. With the control spanning 100
    // to 160 and three rows of 60, 100 - 180 is negative, so top becomes 340 and the panel spans
    // 160 to 340, unless the canvas height caps it.
    if (top - height < 0) top = std::min(canvasSize.y, corners[1].y / s + height);  // no room below: open upwards
    prt.SetAnchors({0, 0}, {0, 0});
    prt.SetPivot({0, 1});
    prt.SetSizeDelta({width, height});
    prt.SetAnchoredPosition({left, top});
    panel.AddComponent<Image>().SetColor({0.95f, 0.95f, 0.97f, 1});
    for (size_t i = 0; i < _options.size(); ++i) {
        GameObject& item = CreateUiObject(panel, "Item" + std::to_string(i));
        auto& rt = *item.GetComponent<RectTransform>();
        rt.SetAnchors({0, 1}, {1, 1});
        rt.SetPivot({0.5f, 1});
        rt.SetSizeDelta({0, rowH});
        rt.SetAnchoredPosition({0, -rowH * static_cast<float>(i)});
        auto& bg = item.AddComponent<Image>();
        bg.SetColor(static_cast<int>(i) == _value ? Color{0.75f, 0.85f, 1, 1} : Color{1, 1, 1, 0});
        int index = static_cast<int>(i);
        item.AddComponent<Button>().AddListener([self, index] {
            if (Dropdown* d = self.Get()) {
                // Closing first means that listeners called by SetValue already find IsExpanded()
                // false.
                d->Hide();
                d->SetValue(index);
            }
        });
        GameObject& label = CreateStretched(item, "Label");
        label.GetComponent<RectTransform>()->Stretch({20, 0}, {-20, 0});
        auto& t = label.AddComponent<Text>();
        t.SetText(_options[i]);
        t.SetFontSize(std::min(40.0f, rowH * 0.5f));
        t.SetColor({0.1f, 0.1f, 0.1f, 1});
        t.SetAlignment(TextAnchor::MiddleLeft);
        t.SetRaycastTarget(false);
    }
}

void Dropdown::Hide() {
    if (GameObject* l = _list.Get()) l->Destroy();
    _list = nullptr;
}

}  // namespace engine::ui
