/*
 * Keeps a UI image showing a camera's picture and turns UI points into picking rays. Each late
 * frame, Refresh hashes the picture's inputs and stops if the hash matches the last render.
 * Otherwise it sizes the target and texture, renders, copies the pixels across and hands the
 * texture to the image. Picking uses the same pixel size, so rays agree with the picture.
 */
#include "engine/render3d/ModelView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render3d/MeshRenderer.h"
#include "engine/render3d/Physics.h"
#include "engine/render3d/Transform3d.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace engine::render3d {

namespace {

// The multiply after the xor makes the hash depend on the order of the values as well as on the
// values themselves.
inline void Mix(uint64_t& h, uint64_t v) { h = (h ^ v) * 1099511628211ull; }

}  // namespace

ui::RawImage* ModelView::Image() const { return Owner().GetComponent<ui::RawImage>(); }

bool ModelView::PixelSize(int& w, int& h) const {
    auto* rt = Owner().GetComponent<ui::RectTransform>();
    if (!rt) return false;
    ui::UiRect r = rt->ScreenRect();
    w = static_cast<int>(std::lround(r.w));
    h = static_cast<int>(std::lround(r.h));
    // A rect that rounds to zero, such as a width of 0.4, is refused here, so no empty target is
    // made.
    return w >= 1 && h >= 1 && w <= Texture::MAX_SIDE && h <= Texture::MAX_SIDE;
}

uint64_t ModelView::Signature(int w, int h) const {
    uint64_t s = 1469598103934665603ull;
    // Used without a null check: Refresh tests the camera first.
    Camera* cam = _camera.Get();
    Mix(s, static_cast<uint64_t>(w) << 32 | static_cast<uint32_t>(h));
    Mix(s, cam->Version());
    // Moving the whole stage (a panel sliding in) changes nothing in the picture; only
    // transforms below the camera's root count when the camera stands under it.
    const GameObject& root = cam->Root();
    const GameObject* stop = cam->Owner().IsChildOf(root) ? &root : nullptr;
    Mix(s, WorldTransformStamp(cam->Owner(), stop));
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>()) {
        Mix(s, reinterpret_cast<uintptr_t>(r));
        Mix(s, r->IsLive());
        // Edits to a renderer that isn't live cause no render; going live changes the hash.
        if (!r->IsLive()) continue;
        Mix(s, r->Version());
        // A mesh counts by address only, so changing its arrays in place needs Refresh(true).
        Mix(s, reinterpret_cast<uintptr_t>(r->GetMesh().get()));
        Mix(s, WorldTransformStamp(r->Owner(), stop));
        if (const auto& m = r->SharedMaterial()) {
            Mix(s, reinterpret_cast<uintptr_t>(m.get()));
            Mix(s, m->Version());
            if (Texture* t = m->MainTexture().Get()) {
                Mix(s, t->InstanceId());
                Mix(s, t->Version());
            }
        }
    }
    // Zero is kept free because SetCamera stores it to mean "render again".
    return s == 0 ? 1 : s;
}

bool ModelView::Refresh(bool force) {
    Camera* cam = _camera.Get();
    ui::RawImage* image = Image();
    int w = 0, h = 0;
    if (!cam || !image || !PixelSize(w, h)) return false;
    uint64_t sig = Signature(w, h);
    if (!force && sig == _signature && _texture) return false;
    if (!_target) _target = std::make_unique<RenderTarget>(w, h);
    else if (_target->Width() != w || _target->Height() != h) _target->Resize(w, h);
    if (!_texture || _texture->Width() != w || _texture->Height() != h) {
        Texture::Destroy(_texture);
        _texture = Texture::Create(w, h, TextureFormat::RGBA32);
        _texture->SetFilter(FilterMode::Point);
    }
    cam->Render(*_target);
    _target->ReadPixels(*_texture);
    _texture->Apply();
    image->SetTexture(_texture, "ModelView");
    _signature = sig;
    ++_renders;
    return true;
}

void ModelView::OnLateFrame() { Refresh(); }

void ModelView::OnDestroyed() {
    // The image lets go of the texture before it is destroyed.
    if (ui::RawImage* image = Image()) image->SetTexture(nullptr);
    Texture::Destroy(_texture);
    _texture = nullptr;
}

std::optional<Ray> ModelView::ScreenPointToRay(Vec2 screen) const {
    Camera* cam = _camera.Get();
    auto* rt = Owner().GetComponent<ui::RectTransform>();
    int w = 0, h = 0;
    if (!cam || !rt || !PixelSize(w, h)) return std::nullopt;
    ui::UiRect r = rt->ScreenRect();
    if (!r.Contains(screen)) return std::nullopt;
    // Dividing by the exact size and multiplying by the rounded one maps the rect onto whole
    // target pixels: 99.8 into a 199.6 wide rect of 200 pixels is 100.
    Vec2 pixel{(screen.x - r.x) / r.w * w, (screen.y - r.y) / r.h * h};
    return cam->ScreenPointToRay(pixel, w, h);
}

std::optional<RaycastHit> ModelView::Raycast(Vec2 screen) const {
    auto ray = ScreenPointToRay(screen);
    if (!ray) return std::nullopt;
    // A ray exists only if the camera does, so it needs no second check.
    return render3d::Raycast(_camera->Root(), *ray);
}

}  // namespace engine::render3d
