#pragma once
// A runtime in a fresh temporary folder with a canvas, for toolkit tests.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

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

inline std::filesystem::path MakeTempDir(const std::string& tag) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("bs-" + tag + "-XXXXXX")).string();
    char* made = mkdtemp(pattern.data());
    if (!made) throw std::runtime_error("mkdtemp failed");
    return made;
}

struct UiRuntime {
    std::filesystem::path Dir = MakeTempDir("ui");
    std::unique_ptr<engine::Runtime> Runtime;
    std::unique_ptr<engine::HeadlessHost> Host;

    explicit UiRuntime(int width = 1080, int height = 1920) {
        engine::RuntimeOptions options;
        options.DataFolder = Dir;
        options.OpenLogFile = false;
        Runtime = std::make_unique<engine::Runtime>(std::move(options));
        Host = std::make_unique<engine::HeadlessHost>(*Runtime);
        Ui().SetScreenSize(width, height);
    }
    ~UiRuntime() {
        Host.reset();
        Runtime.reset();
        std::error_code ec;
        std::filesystem::remove_all(Dir, ec);
    }
    engine::Scene& Scene() { return Runtime->GetScene(); }
    engine::GameObject& Root() { return Scene().Root(); }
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
