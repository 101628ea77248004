/*
 * Arranges the drawing screen for the shape of the display: tools in a column at the right in
 * landscape, and along the bottom in portrait. Each frame compares the shape and size with the
 * last ones used and lays out again only on a change. The 2D view is placed separately, because it
 * also depends on the exact size and on the user's switch.
 */
#include "app/skinmaker/editor/DrawScreenLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace app::SkinMaker {

void DrawScreenLayout::OnEnabled() {
    _applied = false;
    Apply();
}

void DrawScreenLayout::OnDisabled() {
    // The scaler is put back only if landscape had changed it.
    if (auto* s = scaler.Get(); s && _landscape) s->SetMatchWidthOrHeight(portraitMatch);
    _applied = false;
}

void DrawScreenLayout::OnFrame() {
    engine::Vec2 screen = engine::ui::UiSystem::Of(GetScene()).ScreenSize();
    // A square screen counts as portrait.
    if (!_applied || (screen.x > screen.y) != _landscape) Apply();
    // The 2D view keeps square texels: it follows the screen's size, not only its shape.
    auto* own = Owner().GetComponent<engine::ui::RectTransform>();
    engine::Vec2 size = own ? own->Rect().Size() : engine::Vec2{};
    if (size.x != _lastSize.x || size.y != _lastSize.y) PlaceFlatView();
}

void DrawScreenLayout::SetView2D(bool on) {
    _view2dOn = on;
    PlaceFlatView();
}

void DrawScreenLayout::PlaceFlatView() {
    auto* own = Owner().GetComponent<engine::ui::RectTransform>();
    auto* flat = flatView.Get();
    if (!own || !flat) return;
    const engine::Vec2 size = own->Rect().Size();
    // Remembered so that OnFrame places the view once per change of size.
    _lastSize = size;
    // Landscape has room for the view at all times; portrait shows it only when switched on.
    const bool shown = _landscape || _view2dOn;
    flat->Owner().SetActive(shown);
    if (!shown) return;
    constexpr float M = 24;
    // The free box, in the drawing screen's units from its lower-left corner.
    float x0, y0, w, h;
    if (_landscape) {
        x0 = size.x - TOOLS_WIDTH + M, w = TOOLS_WIDTH - 2 * M;
        y0 = M, h = size.y - topRow - toolsHeightLandscape - 2 * M;
    } else {
        // With a width of 1080 and a side column of 120, the box starts at 24 and is 1080 - 120 -
        // 48 = 912 wide, so its centre is at 480.
        x0 = M, w = size.x - sideColumn - 2 * M;
        y0 = toolsHeight + pickerHeight + M, h = size.y - topRow - toolsHeight - pickerHeight - 2 * M;
    }
    // A box with no room left gives a side of zero, not a negative size.
    const float side = std::max(0.0f, std::min(w, h));
    flat->SetAnchors({0, 0}, {0, 0});
    flat->SetPivot({0.5f, 0.5f});
    flat->SetSizeDelta({side, side});
    flat->SetAnchoredPosition({x0 + w / 2, y0 + h / 2});
}

void DrawScreenLayout::Apply() {
    engine::Vec2 screen = engine::ui::UiSystem::Of(GetScene()).ScreenSize();
    _landscape = screen.x > screen.y;
    _applied = true;
    if (auto* s = scaler.Get()) s->SetMatchWidthOrHeight(_landscape ? LANDSCAPE_MATCH : portraitMatch);
    auto* st = stage.Get();
    auto* tl = tools.Get();
    if (!st || !tl) return;
    if (_landscape) {
        // A column at the right edge under the top row; the model takes the rest.
        tl->SetAnchors({1, 0}, {1, 1});
        tl->SetPivot({1, 0.5f});
        // The column is shortened by the top row and moved down by half of it. With a row of 100
        // it loses 100 in height and shifts by 50, so its foot stays on the lower edge.
        tl->SetAnchoredPosition({0, -topRow / 2});
        tl->SetSizeDelta({TOOLS_WIDTH, -topRow});
        st->SetAnchors({0, 0}, {1, 1});
        st->Stretch({0, 0}, {-TOOLS_WIDTH, -topRow});
    } else {
        tl->SetAnchors({0, 0}, {1, 0});
        tl->SetPivot({0.5f, 0});
        tl->SetAnchoredPosition({0, 0});
        tl->SetSizeDelta({0, toolsHeight});
        st->SetAnchors({0, 0}, {1, 1});
        st->Stretch({0, toolsHeight}, {0, -topRow});
    }
    // Comes last, as it relies on the shape chosen above.
    PlaceFlatView();
}

}  // namespace app::SkinMaker
