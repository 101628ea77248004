#include "app/skinmaker/editor/DrawScreenLayout.h"

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"

namespace app::SkinMaker {

void DrawScreenLayout::OnEnabled() {
    _applied = false;
    Apply();
}

void DrawScreenLayout::OnDisabled() {
    if (auto* s = scaler.Get(); s && _landscape) s->SetMatchWidthOrHeight(portraitMatch);
    _applied = false;
}

void DrawScreenLayout::OnFrame() {
    engine::Vec2 screen = engine::ui::UiSystem::Of(GetScene()).ScreenSize();
    if (!_applied || (screen.x > screen.y) != _landscape) Apply();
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
}

}  // namespace app::SkinMaker
