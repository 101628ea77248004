/*
 * Sizes the canvas's root object so that its children work in canvas units while the canvas covers
 * the screen. OnEnabled registers the canvas and sets a first scale, through an enabled
 * CanvasScaler or else 1. OnFrame repeats the case without a scaler, which picks up a changed
 * screen size.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

Vec2 Canvas::Size() const {
    auto* rt = Owner().GetComponent<RectTransform>();
    return rt ? rt->Size() : Vec2{};
}

void Canvas::ApplyScale(float scale) {
    UiSystem& ui = UiSystem::Of(GetScene());
    Vec2 screen = ui.ScreenSize();
    // _appliedScreen starts at (-1, -1), so the first call gets through even at scale 1.
    if (scale == _scale && screen == _appliedScreen) return;
    _scale = scale;
    _appliedScreen = screen;
    GameObject& o = Owner();
    auto* rt = o.GetComponent<RectTransform>();
    if (!rt) rt = &o.AddComponent<RectTransform>();
    o.SetLocalScale({scale, scale, 1});
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0.5f});
    // A 1920x1080 screen at scale 2 gives a 960x540 rect, centred at (960, 540).
    rt->SetSizeDelta(screen / scale);
    rt->SetAnchoredPosition(screen / 2);
    ui.MarkLayoutDirty();
}

void Canvas::OnEnabled() {
    UiSystem::Of(GetScene()).RegisterCanvas(*this);
    if (auto* scaler = Owner().GetComponent<CanvasScaler>(); scaler && scaler->Enabled()) scaler->Apply();
    else ApplyScale(1);
}

void Canvas::OnDisabled() { UiSystem::Of(GetScene()).UnregisterCanvas(*this); }

void Canvas::OnFrame() {
    auto* scaler = Owner().GetComponent<CanvasScaler>();
    if (!scaler || !scaler->Enabled()) ApplyScale(1);
}

std::pair<Vec2, Vec2> Canvas::SafeAreaAnchors(const UiSystem& ui) {
    Vec2 s = ui.ScreenSize();
    UiRect a = ui.SafeArea();
    // An empty screen would divide by zero below, so the anchors cover the whole parent.
    if (s.x <= 0 || s.y <= 0) return {{0, 0}, {1, 1}};
    return {{a.x / s.x, a.y / s.y}, {(a.x + a.w) / s.x, (a.y + a.h) / s.y}};
}

}  // namespace engine::ui
