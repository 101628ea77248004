#pragma once
// Tween shortcuts for interface objects. Each tween targets the component it drives,
// so it dies quietly with it.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine::ui {

inline TweenHandle TweenAnchoredPosition(RectTransform& rt, Vec2 end, float duration) {
    RectTransform* r = &rt;
    return rt.GetScene().Tweens().To<Vec2>([r] { return r->AnchoredPosition(); }, [r](Vec2 v) { r->SetAnchoredPosition(v); }, end, duration).SetTarget(rt);
}
inline TweenHandle TweenSizeDelta(RectTransform& rt, Vec2 end, float duration) {
    RectTransform* r = &rt;
    return rt.GetScene().Tweens().To<Vec2>([r] { return r->SizeDelta(); }, [r](Vec2 v) { r->SetSizeDelta(v); }, end, duration).SetTarget(rt);
}
/// Tweens the rect's size (the anchors kept, the pivot point fixed).
inline TweenHandle TweenSize(RectTransform& rt, Vec2 end, float duration) {
    RectTransform* r = &rt;
    return rt.GetScene().Tweens().To<Vec2>([r] { return r->Size(); }, [r](Vec2 v) { r->SetSize(v); }, end, duration).SetTarget(rt);
}
inline TweenHandle TweenAnchorMin(RectTransform& rt, Vec2 end, float duration) {
    RectTransform* r = &rt;
    return rt.GetScene().Tweens().To<Vec2>([r] { return r->AnchorMin(); }, [r](Vec2 v) { r->SetAnchorMin(v); }, end, duration).SetTarget(rt);
}
inline TweenHandle TweenAnchorMax(RectTransform& rt, Vec2 end, float duration) {
    RectTransform* r = &rt;
    return rt.GetScene().Tweens().To<Vec2>([r] { return r->AnchorMax(); }, [r](Vec2 v) { r->SetAnchorMax(v); }, end, duration).SetTarget(rt);
}
inline TweenHandle TweenOffsetMax(RectTransform& rt, Vec2 end, float duration) {
    RectTransform* r = &rt;
    return rt.GetScene().Tweens().To<Vec2>([r] { return r->OffsetMax(); }, [r](Vec2 v) { r->SetOffsetMax(v); }, end, duration).SetTarget(rt);
}
inline TweenHandle TweenOffsetMin(RectTransform& rt, Vec2 end, float duration) {
    RectTransform* r = &rt;
    return rt.GetScene().Tweens().To<Vec2>([r] { return r->OffsetMin(); }, [r](Vec2 v) { r->SetOffsetMin(v); }, end, duration).SetTarget(rt);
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
inline TweenHandle TweenColor(Graphic& g, Color end, float duration) {
    Graphic* p = &g;
    return g.GetScene().Tweens().To<Color>([p] { return p->GetColor(); }, [p](Color c) { p->SetColor(c); }, end, duration).SetTarget(g);
}
inline TweenHandle TweenAlpha(Graphic& g, float end, float duration) {
    Graphic* p = &g;
    return g.GetScene().Tweens().To<float>([p] { return p->Alpha(); }, [p](float a) { p->SetAlpha(a); }, end, duration).SetTarget(g);
}
inline TweenHandle TweenAlpha(CanvasGroup& group, float end, float duration) {
    CanvasGroup* p = &group;
    return group.GetScene().Tweens().To<float>([p] { return p->Alpha(); }, [p](float a) { p->SetAlpha(a); }, end, duration).SetTarget(group);
}
inline TweenHandle TweenFillAmount(Image& image, float end, float duration) {
    Image* p = &image;
    return image.GetScene().Tweens().To<float>([p] { return p->FillAmount(); }, [p](float f) { p->SetFillAmount(f); }, end, duration).SetTarget(image);
}
/// Sets the value every step (listeners run each frame).
inline TweenHandle TweenValue(Slider& slider, float end, float duration) {
    Slider* p = &slider;
    return slider.GetScene().Tweens().To<float>([p] { return p->Value(); }, [p](float v) { p->SetValue(v); }, end, duration).SetTarget(slider);
}

}  // namespace engine::ui
