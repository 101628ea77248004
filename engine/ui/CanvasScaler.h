#pragma once
// CanvasScaler: scales a canvas with the screen, matching width or height by a weight
// against a reference resolution. The factor is recomputed in the per-frame call, not
// when the weight is set.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class CanvasScaler : public Component {
public:
    Vec2 ReferenceResolution() const { return _reference; }
    void SetReferenceResolution(Vec2 r) { _reference = r; }
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float m) { _match = m; }
    /// The weight used instead while the screen is wider than tall (negative: none), so a
    /// layout made for a portrait column keeps its height in a landscape window and gains
    /// width rather than growing with it.
    float LandscapeMatch = -1;
    /// The weight in force for the current screen.
    float EffectiveMatch() const;

    /// s = 2^lerp(log2(Sw/Rw), log2(Sh/Rh), m).
    static float ScaleFor(Vec2 screen, Vec2 reference, float match);
    /// Applies the factor for the current screen and weight to the canvas now.
    void Apply();

    std::string TypeName() const override { return "CanvasScaler"; }

protected:
    void OnEnabled() override { Apply(); }
    void OnFrame() override { Apply(); }

private:
    Vec2 _reference{1080, 1920};
    float _match = 0;
};

}  // namespace engine::ui
