/*
 * Shows a window of the texture, held in _uv as fractions of its width and height, and paints
 * through it. SetZoom and Pan change that window and ApplyUv hands it to both picture and grid,
 * which keeps them lined up. A press sets _held; OnFrame then follows the pointer each frame,
 * panning or painting, until EndPress closes the stroke.
 */
#include "app/skinmaker/editor/FlatSkinView.h"

#include "app/skinmaker/editor/PanelSkinMakerController.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace app::SkinMaker {

namespace {
constexpr int GRID_TEXELS_PER_PIXEL = 8;
}

std::optional<engine::Vec2> FlatSkinView::PixelAt(engine::Vec2 screen) const {
    const PanelSkinMakerController* e = editor.Get();
    const engine::Texture* t = e ? e->texDraw.Get() : nullptr;
    auto* rect = Owner().GetComponent<engine::ui::RectTransform>();
    if (!t || !rect) return std::nullopt;
    engine::ui::UiRect r = rect->ScreenRect();
    if (r.Empty() || !r.Contains(screen)) return std::nullopt;
    const float u = _uv.x + (screen.x - r.x) / r.w * _uv.w, v = _uv.y + (screen.y - r.y) / r.h * _uv.h;
    return engine::Vec2{std::clamp(u, 0.0f, 0.9999f) * t->Width(), std::clamp(v, 0.0f, 0.9999f) * t->Height()};
}

// Keeps the uv under the anchor fixed while the window shrinks or grows. From zoom 1 to 2 with the
// pointer a quarter across, the anchor is 0.25, the new width 0.5 and x = 0.25 - 0.25 * 0.5 =
// 0.125. Near an edge ApplyUv may shift the result.
void FlatSkinView::SetZoom(float zoom, std::optional<engine::Vec2> screen) {
    zoom = std::clamp(zoom, 1.0f, MAX_ZOOM);
    auto* rect = Owner().GetComponent<engine::ui::RectTransform>();
    engine::ui::UiRect r = rect ? rect->ScreenRect() : engine::ui::UiRect{};
    // The fraction of the view the anchor point sits at, and the uv under it.
    engine::Vec2 f{0.5f, 0.5f};
    if (screen && !r.Empty()) f = {std::clamp((screen->x - r.x) / r.w, 0.0f, 1.0f), std::clamp((screen->y - r.y) / r.h, 0.0f, 1.0f)};
    const engine::Vec2 anchor{_uv.x + f.x * _uv.w, _uv.y + f.y * _uv.h};
    _zoom = zoom;
    _uv.w = _uv.h = 1 / zoom;
    _uv.x = anchor.x - f.x * _uv.w;
    _uv.y = anchor.y - f.y * _uv.h;
    ApplyUv();
}

void FlatSkinView::Pan(engine::Vec2 d) {
    auto* rect = Owner().GetComponent<engine::ui::RectTransform>();
    engine::ui::UiRect r = rect ? rect->ScreenRect() : engine::ui::UiRect{};
    if (r.Empty()) return;
    // Subtracting makes the picture follow the pointer. At zoom 2, a 100 pixel drag on a view 400
    // wide moves the window by 0.125.
    _uv.x -= d.x / r.w * _uv.w;
    _uv.y -= d.y / r.h * _uv.h;
    ApplyUv();
}

void FlatSkinView::ApplyUv() {
    // The upper bound needs a window no larger than 1, which SetZoom ensures by keeping zoom at 1
    // or more. At zoom 1 the range is 0 to 0, so panning has no effect.
    _uv.x = std::clamp(_uv.x, 0.0f, 1 - _uv.w);
    _uv.y = std::clamp(_uv.y, 0.0f, 1 - _uv.h);
    if (auto* p = picture.Get()) p->SetUvRect(_uv);
    if (auto* g = grid.Get()) g->SetUvRect(_uv);
}

bool FlatSkinView::GridShown() const { return grid && grid->Owner().ActiveSelf(); }

void FlatSkinView::ShowGrid(bool on) {
    if (!grid) return;
    if (on) RefreshGridTexture();
    grid->Owner().SetActive(on);
}

void FlatSkinView::RefreshGridTexture() {
    const engine::Texture* t = editor && editor->texDraw ? editor->texDraw.Get() : nullptr;
    if (!t || !grid) return;
    const int w = t->Width() * GRID_TEXELS_PER_PIXEL, h = t->Height() * GRID_TEXELS_PER_PIXEL;
    // The grid depends on the skin's size alone, so a new skin of the same size keeps the texture
    // already built.
    if (gridTexture && gridTexture->Width() == w && gridTexture->Height() == h) return;
    engine::Texture::Destroy(gridTexture);
    gridTexture = engine::Texture::Create(w, h, engine::TextureFormat::RGBA32);
    // One line along the lower and left edge of each texel.
    std::vector<engine::Color32> px(static_cast<size_t>(w) * h, engine::Color32{0, 0, 0, 0});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x % GRID_TEXELS_PER_PIXEL == 0 || y % GRID_TEXELS_PER_PIXEL == 0) px[static_cast<size_t>(y) * w + x] = {0, 0, 0, 110};
    gridTexture->SetPixels32(px);
    gridTexture->SetFilter(engine::FilterMode::Point);
    gridTexture->Apply();
    grid->SetTexture(gridTexture);
}

void FlatSkinView::OnPointerDown(engine::ui::PointerData& e) {
    _held = true;
    _last = e.Position;
    if (panMode) return;
    if (auto* ed = editor.Get())
        if (auto p = PixelAt(e.Position)) ed->PaintTexel(*p);
}

void FlatSkinView::OnPointerUp(engine::ui::PointerData&) { EndPress(); }

// Reached from the release, from OnFrame and from disabling; _held lets the first of them end the
// stroke and makes the others do nothing.
void FlatSkinView::EndPress() {
    if (!_held) return;
    _held = false;
    if (auto* ed = editor.Get()) ed->EndStroke();
}

void FlatSkinView::OnScroll(engine::ui::PointerData& e) { SetZoom(_zoom * (e.ScrollDelta.y > 0 ? 1.25f : 0.8f), e.Position); }

void FlatSkinView::OnFrame() {
    // The editor replaces texDraw when a new edit starts, so the picture is compared with it every
    // frame.
    if (auto* p = picture.Get(); p && editor && p->GetTexture() != editor->texDraw) {
        p->SetTexture(editor->texDraw);
        if (GridShown()) RefreshGridTexture();
    }
    if (!_held) return;
    auto& events = engine::ui::UiSystem::Of(GetScene()).Events();
    // Ends the press even if the release event never came to this view.
    if (!events.IsPressed()) return EndPress();
    const engine::Vec2 now = events.PointerPosition();
    if (panMode) {
        Pan(now - _last);
    } else if (auto* ed = editor.Get()) {
        // Off the picture and back: the stroke goes on from where it came back.
        if (auto p = PixelAt(now)) ed->PaintTexel(*p);
        else ed->BreakStroke();
    }
    _last = now;
}

void FlatSkinView::OnDisabled() { EndPress(); }

void FlatSkinView::OnDestroyed() {
    engine::Texture::Destroy(gridTexture);
    gridTexture = nullptr;
}

}  // namespace app::SkinMaker
