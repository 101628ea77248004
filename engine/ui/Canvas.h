#pragma once
// Canvas: the root of a screen-overlay UI tree. Its object sits at the screen centre
// scaled by the scale factor, so world coordinates below it are screen pixels.
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class UiSystem;

class Canvas : public Component {
public:
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }
    /// Screen pixels per canvas unit.
    float ScaleFactor() const { return _scale; }
    /// Canvas size in units (screen size / scale factor).
    Vec2 Size() const;
    /// Resizes the root for the current screen at this scale; marks layouts dirty.
    void ApplyScale(float scale);
    uint64_t Serial() const { return _serial; }
    void SetSerial(uint64_t s) { _serial = s; }

    /// Anchors (min, max) that cover the safe area of the screen.
    static std::pair<Vec2, Vec2> SafeAreaAnchors(const UiSystem& ui);

    std::string TypeName() const override { return "Canvas"; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    int _sortOrder = 0;
    float _scale = 1;
    Vec2 _appliedScreen{-1, -1};
    uint64_t _serial = 0;
};

}  // namespace engine::ui
