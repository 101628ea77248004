/*
 * Builds UI nodes in steps: a child is created, given a rect, then left centred, stretched over
 * its parent or made a canvas root. AddRect hands back a rect that is already there, so calling it
 * again on the same object adds no second one.
 */
#include "engine/ui/UiObject.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform& AddRect(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    auto& rt = object.AddComponent<RectTransform>();
    // Only a newly added rect is calculated here; one found above is returned as it stands.
    rt.Recalculate();
    return rt;
}

GameObject& CreateUiObject(GameObject& parent, const std::string& name) {
    GameObject& o = parent.CreateChild(name);
    AddRect(o);
    return o;
}

GameObject& CreateStretched(GameObject& parent, const std::string& name) {
    GameObject& o = CreateUiObject(parent, name);
    o.GetComponent<RectTransform>()->Stretch();
    return o;
}

GameObject& CreateCanvas(GameObject& parent, const std::string& name, float match) {
    GameObject& o = parent.CreateChild(name);
    AddRect(o);
    auto& scaler = o.AddComponent<CanvasScaler>();
    scaler.SetMatchWidthOrHeight(match);
    o.AddComponent<Canvas>();
    return o;
}

}  // namespace engine::ui
