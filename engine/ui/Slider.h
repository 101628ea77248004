#pragma once
// Slider: a value between min and max (optionally whole numbers), set by dragging
// along its rect or from code, with and without notification.
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class RectTransform;

class Slider : public Selectable, public IBeginDragHandler, public IDragHandler {
public:
    using Listener = std::function<void(float)>;

    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool WholeNumbers() const { return _whole; }
    void SetWholeNumbers(bool on);
    float Value() const { return _value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    /// 0 at min, 1 at max.
    float NormalizedValue() const;
    void SetNormalizedValue(float n);

    /// Rects that follow the value: the fill's right anchor and the handle's x anchors.
    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);

    void AddListener(Listener fn) { _listeners.push_back(std::move(fn)); }
    void RemoveAllListeners() { _listeners.clear(); }

    void OnPointerDown(PointerData& e) override;
    void OnBeginDrag(PointerData& e) override { OnDrag(e); }
    void OnDrag(PointerData& e) override;
    std::string TypeName() const override { return "Slider"; }

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void ShowValue();
    void SetFromPointer(Vec2 screen);

    float _min = 0, _max = 1, _value = 0;
    bool _whole = false;
    Ref<RectTransform> _fill, _handle;
    std::vector<Listener> _listeners;
};

}  // namespace engine::ui
