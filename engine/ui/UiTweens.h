#pragma once
// Tween shortcuts for interface objects. Each tween targets the component it drives,
// so it dies quietly with it.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

inline TweenHandle TweenSizeDelta(RectTransform& rt, Vec2 end, float duration) {
    RectTransform* r = &rt;
    return rt.GetScene().Tweens().To<Vec2>([r] { return r->SizeDelta(); }, [r](Vec2 v) { r->SetSizeDelta(v); }, end, duration).SetTarget(rt);
}
inline TweenHandle TweenScale(RectTransform& rt, Vec2 end, float duration) {
    RectTransform* r = &rt;
    return rt.GetScene().Tweens().To<Vec2>([r] { return r->Scale(); }, [r](Vec2 v) { r->SetScale(v); }, end, duration).SetTarget(rt);
}
/// Rotation about z to `degrees` (from the current angle, no wrapping).
inline TweenHandle TweenRotation(RectTransform& rt, float degrees, float duration) {
    RectTransform* r = &rt;
    return rt.GetScene().Tweens().To<float>([r] { return r->Rotation(); }, [r](float v) { r->SetRotation(v); }, degrees, duration).SetTarget(rt);
}
inline TweenHandle TweenAlpha(CanvasGroup& group, float end, float duration) {
    CanvasGroup* p = &group;
    return group.GetScene().Tweens().To<float>([p] { return p->Alpha(); }, [p](float a) { p->SetAlpha(a); }, end, duration).SetTarget(group);
}

}  // namespace engine::ui
