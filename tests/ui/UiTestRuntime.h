#pragma once
// A runtime in a fresh temporary folder with a canvas, for toolkit tests.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "TestRuntime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/host/HeadlessHost.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/UiSystem.h"

namespace ui_test {

/// A test runtime whose scene has the toolkit, at a given screen size.
struct UiRuntime : testing_support::TestRuntime {
    explicit UiRuntime(int width = 1080, int height = 1920) { Ui().SetScreenSize(width, height); }

    engine::ui::UiSystem& Ui() { return engine::ui::UiSystem::Of(Scene()); }
    engine::ui::EventSystem& Events() { return Ui().Events(); }
    void Frames(int n) { Host->RunFrames(n); }
    /// A canvas at scale 1 (reference = screen).
    engine::GameObject& MakeCanvas() {
        engine::GameObject& c = engine::ui::CreateCanvas(Root(), "Canvas");
        c.GetComponent<engine::ui::CanvasScaler>()->SetReferenceResolution(Ui().ScreenSize());
        c.GetComponent<engine::ui::CanvasScaler>()->Apply();
        return c;
    }
    static engine::ui::RectTransform& Rect(engine::GameObject& o) { return *o.GetComponent<engine::ui::RectTransform>(); }
    /// Press and release at a screen point.
    void Tap(engine::Vec2 p) {
        Events().PointerDown(p);
        Events().PointerUp(p);
    }
};

}  // namespace ui_test
