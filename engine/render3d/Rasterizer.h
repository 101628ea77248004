#pragma once
// The software rasterizer: textured triangles into a RenderTarget with a depth buffer,
// point-sampled textures, opaque / alpha-tested / alpha-blended materials, back-face
// culling and one directional light (flat per triangle). Scratch buffers are kept
// between calls, so drawing allocates nothing once warm.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render3d/Mat4.h"
#include "engine/render3d/Material.h"
#include "engine/render3d/Mesh.h"
#include "engine/render3d/RenderTarget.h"

namespace engine::render3d {

/// Light in the camera's own space: `Direction` is where the light travels.
struct Lighting {
    Vec3 Direction{0.25f, -0.6f, 0.76f};
    float Ambient = 0.62f;
    float Diffuse = 0.38f;
};

class Rasterizer {
public:
    /// Perspective from the camera's vertical field of view (degrees) and near plane;
    /// the aspect is the target's.
    void Begin(RenderTarget& target, float fieldOfView, float nearClip);
    /// `modelView` maps the mesh's local space into camera space (x right, y up, z ahead).
    void DrawMesh(const Mesh& mesh, const Mat4& modelView, const Material& material, const Lighting& light);

    /// Triangles and pixels written since Begin (for the benchmarks and tests).
    int TrianglesDrawn() const { return _triangles; }
    long long PixelsWritten() const { return _pixels; }

    struct Vertex {
        float x, y, w;  // clip space (x, y scaled by the projection; w = view depth)
        float u, v;
    };

private:
    struct Shade;
    void DrawClipped(const Vertex& a, const Vertex& b, const Vertex& c, const Shade& s);
    void Raster(const Vertex& a, const Vertex& b, const Vertex& c, const Shade& s);

    RenderTarget* _target = nullptr;
    float _fx = 1, _fy = 1, _near = 0.1f;
    std::vector<Vec3> _view;  // scratch: vertices in camera space
    int _triangles = 0;
    long long _pixels = 0;
};

}  // namespace engine::render3d
