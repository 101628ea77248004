#pragma once
// Small 3D scenes for the renderer tests: a 90° camera at the origin looking along +z
// into an 8 × 8 target, so a point (x, y, z) lands on pixel ((x/z + 1) · 4, (y/z + 1) · 4).
#include <memory>
#include <string>
#include <vector>

#include "TestRuntime.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/Texture.h"
#include "engine/render3d/Camera.h"
#include "engine/render3d/Material.h"
#include "engine/render3d/MeshCollider.h"
#include "engine/render3d/MeshRenderer.h"

namespace r3d_test {

using namespace engine;
using namespace engine::render3d;

constexpr int SIDE = 8;

/// The world point at depth z that projects to pixel coordinate (px, py).
inline Vec3 At(float px, float py, float z) { return {(px / SIDE * 2 - 1) * z, (py / SIDE * 2 - 1) * z, z}; }

/// A quad facing the camera covering pixels [x0, x1) × [y0, y1) at depth z; `flip`
/// winds it the other way (its back faces the camera).
inline std::shared_ptr<Mesh> Quad(float x0, float y0, float x1, float y1, float z, bool flip = false) {
    auto m = std::make_shared<Mesh>();
    Vec3 c[4] = {At(x0, y0, z), At(x0, y1, z), At(x1, y1, z), At(x1, y0, z)};
    Vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    if (flip) {
        std::swap(c[1], c[3]);
        std::swap(uv[1], uv[3]);
    }
    m->AddQuad(c, uv, 0);
    return m;
}

inline Ref<Texture> Tex(int w, int h, std::vector<Color32> px) {
    Ref<Texture> t = Texture::Create(w, h, TextureFormat::RGBA32);
    t->SetPixels32(px);
    t->SetFilter(FilterMode::Point);
    t->Apply();
    return t;
}

inline std::shared_ptr<Material> Unlit(Ref<Texture> tex, BlendMode mode = BlendMode::Opaque, Color tint = Color::White()) {
    auto m = Material::Create(mode);
    m->SetMainTexture(tex);
    m->SetLit(false);
    m->SetTint(tint);
    return m;
}

struct Scene3d : testing_support::TestRuntime {
    GameObject& World = Root().CreateChild("World");
    GameObject& CameraObject = World.CreateChild("Camera");
    Camera& Cam = CameraObject.AddComponent<Camera>();
    RenderTarget Target{SIDE, SIDE};
    std::vector<Ref<Texture>> Textures;

    Scene3d() {
        Cam.SetFieldOfView(90);
        Cam.SetClearColor(Color::Clear());
    }
    ~Scene3d() {
        for (auto& t : Textures) Texture::Destroy(t);
    }
    Ref<Texture> Keep(Ref<Texture> t) {
        Textures.push_back(t);
        return t;
    }
    MeshRenderer& Add(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat, bool collider = false) {
        GameObject& o = World.CreateChild(name);
        auto& r = o.AddComponent<MeshRenderer>();
        r.SetMesh(mesh);
        r.SetSharedMaterial(mat);
        if (collider) o.AddComponent<MeshCollider>().SetMesh(mesh);
        return r;
    }
    /// The target as rows of characters, top row first, one letter per pixel from `key`.
    std::vector<std::string> Picture(const std::vector<std::pair<char, Color32>>& key) {
        Cam.Render(Target);
        std::vector<std::string> rows;
        for (int y = SIDE - 1; y >= 0; --y) {
            std::string row;
            for (int x = 0; x < SIDE; ++x) {
                Color32 p = Target.Pixel(x, y);
                char ch = '?';
                for (auto& [k, c] : key)
                    if (c == p) ch = k;
                row += ch;
            }
            rows.push_back(row);
        }
        return rows;
    }
};

constexpr Color32 RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255}, WHITE{255, 255, 255, 255}, NONE{0, 0, 0, 0};

}  // namespace r3d_test
