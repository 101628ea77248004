/*
 * Takes a picture by switching the camera's object on, rendering into an off-screen target,
 * copying the pixels to a new texture and switching the object off again, also on failure.
 */
#include "app/skinmodel/IconCameraScreen.h"

#include "engine/core/GameObject.h"
#include "engine/render3d/RenderTarget.h"
#include "engine/ui/UiSystem.h"

#include <cmath>
#include <stdexcept>

namespace app::SkinMaker {

void IconCameraScreen::OnStart() {
    if (auto* cam = iconCamera.Get()) cam->Owner().SetActive(false);
}

engine::Ref<engine::Texture> IconCameraScreen::GetScreenshot(const std::function<void(engine::Ref<engine::Texture>)>& callback) {
    engine::render3d::Camera& cam = *iconCamera;  // throws MissingObject without a camera
    int w = _width, h = _height;
    // If either side is unset, both come from the screen, rounded to whole pixels.
    if (w <= 0 || h <= 0) {
        engine::Vec2 screen = engine::ui::UiSystem::Of(GetScene()).ScreenSize();
        w = static_cast<int>(std::lround(screen.x));
        h = static_cast<int>(std::lround(screen.y));
    }
    cam.Owner().SetActive(true);
    engine::Ref<engine::Texture> icon;
    try {
        engine::render3d::RenderTarget target(w, h, 16);
        cam.SetTargetTexture(&target);
        cam.Render();
        icon = engine::Texture::Create(w, h, engine::TextureFormat::RGBA32);
        target.ReadPixels(0, 0, w, h, *icon, 0, 0);
        icon->Apply();
        // Detached while the target still exists, since the camera was given a pointer to this
        // local object.
        cam.SetTargetTexture(nullptr);
    } catch (...) {
        cam.SetTargetTexture(nullptr);
        cam.Owner().SetActive(false);
        engine::Texture::Destroy(icon);
        throw;
    }
    // Switched off before the callback, so the callback already finds the camera inactive.
    cam.Owner().SetActive(false);
    if (callback) callback(icon);
    return icon;
}

}  // namespace app::SkinMaker
