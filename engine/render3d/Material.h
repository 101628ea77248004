#pragma once
// How a renderer's triangles look: a main texture (point sampled) tinted by a colour,
// opaque, alpha-tested or alpha-blended, with or without back-face culling and light.
// Materials are shared by value handles (std::shared_ptr); a renderer's own copy is
// made on first access (MeshRenderer::GetMaterial).
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Texture.h"

namespace engine::render3d {

enum class BlendMode { Opaque, AlphaTest, AlphaBlend };

class Material {
public:
    Material() = default;
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    static std::shared_ptr<Material> Create(BlendMode mode = BlendMode::Opaque) {
        auto m = std::make_shared<Material>();
        m->SetMode(mode);
        return m;
    }
    /// A new material with this one's settings (the "new instance of a material").
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    Ref<Texture> MainTexture() const { return _texture; }
    void SetMainTexture(Ref<Texture> t) { _texture = t; ++_version; }
    Color Tint() const { return _tint; }
    void SetTint(Color c) { _tint = c; ++_version; }
    BlendMode Mode() const { return _mode; }
    void SetMode(BlendMode m) { _mode = m; ++_version; }
    /// Alpha-tested pixels below this alpha are dropped.
    float Cutoff() const { return _cutoff; }
    void SetCutoff(float c) { _cutoff = c; ++_version; }
    bool CullBack() const { return _cullBack; }
    void SetCullBack(bool on) { _cullBack = on; ++_version; }
    bool Lit() const { return _lit; }
    void SetLit(bool on) { _lit = on; ++_version; }
    /// Bumped by every setter; the view re-renders when it changes.
    uint64_t Version() const { return _version; }

private:
    Ref<Texture> _texture;
    Color _tint = Color::White();
    BlendMode _mode = BlendMode::Opaque;
    float _cutoff = 0.5f;
    bool _cullBack = true;
    bool _lit = true;
    uint64_t _version = 1;
};

}  // namespace engine::render3d
