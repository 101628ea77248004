#pragma once
// IconCameraScreen: renders the preview model once with its own camera into a texture
// as large as the screen (the saved skin's list icon). The camera's object is inactive
// except during a capture.
#include "engine/core/Component.h"
#include "engine/gfx/Texture.h"
#include "engine/render3d/Camera.h"

#include <functional>

namespace app::SkinMaker {

class IconCameraScreen : public engine::Component {
public:
    /// The icon camera (scene reference).
    engine::Ref<engine::render3d::Camera> iconCamera;

    /// Captures now; the callback (if any) runs before this returns and owns the
    /// texture (RGBA32, screen width × height). Returns the texture too.
    engine::Ref<engine::Texture> GetScreenshot(const std::function<void(engine::Ref<engine::Texture>)>& callback = {});
    /// The capture size; by default the UI's screen size.
    void SetCaptureSizeForTests(int width, int height) { _width = width, _height = height; }

    std::string TypeName() const override { return "IconCameraScreen"; }

protected:
    void OnStart() override;

private:
    int _width = 0, _height = 0;
};

}  // namespace app::SkinMaker
