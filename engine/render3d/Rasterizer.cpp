/*
 * Draws textured, lit triangles into a colour and depth target on the CPU, four pixels at a time
 * with SSE4.1. Begin sets the target and projection and must come before DrawMesh, which otherwise
 * returns at once. DrawMesh moves vertices to camera space, culls and lights each triangle;
 * DrawClipped cuts it to the view, Raster finds the covered run of each row and Span shades that
 * run. Depth holds 1/w, so larger is nearer. Blended triangles test depth without writing it, so
 * their result depends on the order in which they are drawn.
 */
#include "engine/render3d/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <smmintrin.h>

namespace engine::render3d {

namespace {

// One pixel is 256 units, and its centre lies 128 units in.
constexpr int SUB = 8;  // sub-pixel bits of the fixed-point edge functions
constexpr int64_t ONE = 1 << SUB;

// Runs before the perspective divide, where u and v still vary linearly along an edge, so plain
// blending is exact in perspective.
Rasterizer::Vertex Lerp(const Rasterizer::Vertex& a, const Rasterizer::Vertex& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.w + (b.w - a.w) * t, a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t};
}

// Signed distance to each clip plane: near (w ≥ near) and the four sides.
float PlaneDistance(const Rasterizer::Vertex& v, int plane, float nearClip) {
    // A point is in view when −w ≤ x ≤ w and −w ≤ y ≤ w. With x = −3 and w = 2, plane 1 gives −1:
    // outside on the left.
    switch (plane) {
        case 0: return v.w - nearClip;
        case 1: return v.w + v.x;
        case 2: return v.w - v.x;
        case 3: return v.w + v.y;
        default: return v.w - v.y;
    }
}

// What a covered run of a row needs: texture, texel clamp, shading, and the attribute
// values at the run's first pixel with their steps (u and v already in texels).
struct SpanSetup {
    const Color32* texels;
    int tw, txMin, txMax, tyMin, tyMax;
    int mr, mg, mb, ma, cutoff;
    float iw, uw, vw, diw, duw, dvw;
};

// The scalar form of one pixel; the vector loop below gives the same results.
template <BlendMode MODE>
inline bool Pixel(const SpanSetup& s, Color32& dst, float& depth, float iw, float uw, float vw) {
    // Strictly nearer wins, so at equal depth the pixel drawn first stays.
    if (!(iw > depth)) return false;
    // u/w and v/w are linear across the screen while u and v are not; dividing by the interpolated
    // 1/w recovers them for this pixel.
    const float w = 1.0f / iw;
    const int tx = std::clamp(static_cast<int>(uw * w), s.txMin, s.txMax);
    const int ty = std::clamp(static_cast<int>(vw * w), s.tyMin, s.tyMax);
    const Color32 t = s.texels ? s.texels[static_cast<size_t>(ty) * s.tw + tx] : Color32{255, 255, 255, 255};
    // A factor of 256 means 1.0, and adding 128 rounds: 255 × 256 + 128 shifted right by 8 is 255
    // again, so full white survives unchanged.
    const Color32 out{static_cast<uint8_t>((t.r * s.mr + 128) >> 8), static_cast<uint8_t>((t.g * s.mg + 128) >> 8),
                      static_cast<uint8_t>((t.b * s.mb + 128) >> 8), 255};
    if constexpr (MODE == BlendMode::Opaque) {
        dst = out;
        depth = iw;
        return true;
    } else {
        const int a = (t.a * s.ma + 128) >> 8;
        if constexpr (MODE == BlendMode::AlphaTest) {
            // The second test drops fully clear pixels even when the cutoff is 0.
            if (a < s.cutoff || a == 0) return false;
            dst = out;
            depth = iw;
            return true;
        } else {
            if (a == 0) return false;
            // Straight-alpha "over": what is behind counts by its own alpha, so a
            // surface over a clear background keeps its colour. No depth write.
            const int behind = dst.a * (255 - a);  // × 255
            const int outA = a * 255 + behind;     // × 255
            auto mix = [&](int src, int under) { return static_cast<uint8_t>((src * a * 255 + under * behind + outA / 2) / outA); };
            dst = {mix(out.r, dst.r), mix(out.g, dst.g), mix(out.b, dst.b), static_cast<uint8_t>((outA + 127) / 255)};
            return true;
        }
    }
}

// One covered run of a row. Attributes at pixel k of the run are start + k · step (not
// a running sum), in the vector loop and the scalar tail alike.
// Blends 4 shaded pixels over what is behind them where `mask` is set, when every such
// pixel behind is either opaque or clear (the usual case); false leaves it to the
// scalar form. Exactly the scalar results: (x + 127) / 255 == ((x + 127) · 32897) >> 23.
inline bool Blend4(Color32* dstPixels, __m128i shaded, __m128i mask) {
    __m128i* cp = reinterpret_cast<__m128i*>(dstPixels);
    const __m128i dst = _mm_loadu_si128(cp);
    const __m128i dstA = _mm_srli_epi32(dst, 24);
    const __m128i opaqueBehind = _mm_cmpeq_epi32(dstA, _mm_set1_epi32(255));
    const __m128i clearBehind = _mm_cmpeq_epi32(dstA, _mm_setzero_si128());
    // testc is true when every bit of the mask also lies in the opaque-or-clear set, so pixels
    // outside the mask cannot force the slow path.
    if (!_mm_testc_si128(_mm_or_si128(opaqueBehind, clearBehind), mask)) return false;
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), bias = _mm_set1_epi16(127);
    auto over = [&](__m128i src, __m128i under) {
        // Copies each pixel's alpha over its four 16-bit channels. The weighted sum is at most 255
        // × 255 = 65025, and 65152 with the bias, so it still fits an unsigned 16-bit lane.
        __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF);
        __m128i x = _mm_add_epi16(_mm_mullo_epi16(src, a), _mm_mullo_epi16(under, _mm_sub_epi16(full, a)));
        return _mm_srli_epi16(_mm_mulhi_epu16(_mm_add_epi16(x, bias), _mm_set1_epi16(static_cast<short>(32897))), 7);
    };
    __m128i onOpaque = _mm_packus_epi16(over(_mm_unpacklo_epi8(shaded, zero), _mm_unpacklo_epi8(dst, zero)),
                                        over(_mm_unpackhi_epi8(shaded, zero), _mm_unpackhi_epi8(dst, zero)));
    // The blend also ran over the alpha channel; over an opaque pixel the result must be opaque,
    // so alpha is forced to 255.
    onOpaque = _mm_or_si128(onOpaque, _mm_set1_epi32(static_cast<int>(0xff000000u)));
    const __m128i result = _mm_blendv_epi8(shaded, onOpaque, opaqueBehind);  // over clear: the source itself
    _mm_storeu_si128(cp, _mm_blendv_epi8(dst, result, mask));
    return true;
}

// One covered run of a row. Attributes at pixel k of the run are start + k · step (not
// a running sum), in the vector loop and the scalar tail alike.
template <BlendMode MODE>
long long Span(const SpanSetup& s, Color32* crow, float* drow, int xs, int xe) {
    long long written = 0;
    int x = xs;
    // Without a texture this block is skipped and the scalar loop draws the whole run in plain
    // white times the shade.
    if (s.texels) {
        const __m128 lane = _mm_setr_ps(0, 1, 2, 3);
        const __m128 diw = _mm_set1_ps(s.diw), duw = _mm_set1_ps(s.duw), dvw = _mm_set1_ps(s.dvw);
        const __m128 iw0 = _mm_set1_ps(s.iw), uw0 = _mm_set1_ps(s.uw), vw0 = _mm_set1_ps(s.vw), one = _mm_set1_ps(1.0f);
        const __m128i txMin = _mm_set1_epi32(s.txMin), txMax = _mm_set1_epi32(s.txMax);
        const __m128i tyMin = _mm_set1_epi32(s.tyMin), tyMax = _mm_set1_epi32(s.tyMax), tw = _mm_set1_epi32(s.tw);
        const __m128i shade = _mm_setr_epi16(static_cast<short>(s.mr), static_cast<short>(s.mg), static_cast<short>(s.mb), static_cast<short>(s.ma),
                                             static_cast<short>(s.mr), static_cast<short>(s.mg), static_cast<short>(s.mb), static_cast<short>(s.ma));
        const __m128i round = _mm_set1_epi16(128), zero = _mm_setzero_si128();
        const __m128i opaqueAlpha = _mm_set1_epi32(static_cast<int>(0xff000000u));
        // SSE compares with "greater than", so the limit is one lower: a cutoff of 128 becomes
        // alpha > 127. The floor of 1 rejects alpha 0, as Pixel does.
        const __m128i cutoff = _mm_set1_epi32(std::max(MODE == BlendMode::AlphaBlend ? 1 : s.cutoff, 1) - 1);
        const uint32_t* tex = reinterpret_cast<const uint32_t*>(s.texels);
        // A block starts only if all four pixels lie within the run, so loads and stores never
        // touch pixels past xe.
        for (; x + 3 <= xe; x += 4) {
            const __m128 k = _mm_add_ps(_mm_set1_ps(static_cast<float>(x - xs)), lane);
            const __m128 iw = _mm_add_ps(iw0, _mm_mul_ps(diw, k));
            float* dp = drow + x;
            const __m128 depth = _mm_loadu_ps(dp);
            const __m128 nearer = _mm_cmpgt_ps(iw, depth);
            // Leaves before the division and texture reads when all four pixels are hidden.
            if (_mm_movemask_ps(nearer) == 0) continue;
            const __m128 w = _mm_div_ps(one, iw);
            const __m128 u = _mm_mul_ps(_mm_add_ps(uw0, _mm_mul_ps(duw, k)), w);
            const __m128 v = _mm_mul_ps(_mm_add_ps(vw0, _mm_mul_ps(dvw, k)), w);
            const __m128i tx = _mm_min_epi32(_mm_max_epi32(_mm_cvttps_epi32(u), txMin), txMax);
            const __m128i ty = _mm_min_epi32(_mm_max_epi32(_mm_cvttps_epi32(v), tyMin), tyMax);
            alignas(16) int32_t idx[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(idx), _mm_add_epi32(_mm_mullo_epi32(ty, tw), tx));
            const __m128i texel = _mm_setr_epi32(static_cast<int>(tex[idx[0]]), static_cast<int>(tex[idx[1]]),
                                                 static_cast<int>(tex[idx[2]]), static_cast<int>(tex[idx[3]]));
            // Works in 16 bits without overflow, as the largest value is 255 × 256 + 128 = 65408.
            auto lit = [&](__m128i half) { return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(half, shade), round), 8); };
            const __m128i shaded = _mm_packus_epi16(lit(_mm_unpacklo_epi8(texel, zero)), lit(_mm_unpackhi_epi8(texel, zero)));
            __m128i mask = _mm_castps_si128(nearer);
            // Alpha is tested after the tint, on the shaded value, just as in the scalar form.
            if constexpr (MODE != BlendMode::Opaque) mask = _mm_and_si128(mask, _mm_cmpgt_epi32(_mm_srli_epi32(shaded, 24), cutoff));
            const int bits = _mm_movemask_ps(_mm_castsi128_ps(mask));
            if (bits == 0) continue;
            if constexpr (MODE == BlendMode::AlphaBlend) {
                if (!Blend4(crow + x, shaded, mask)) {
                    // All four pixels go through Pixel, which repeats the depth and alpha tests
                    // itself. It therefore changes exactly the pixels in the mask, and the count
                    // taken from bits below holds for both paths.
                    for (int i = 0; i < 4; ++i) {
                        const float kk = static_cast<float>(x + i - xs);
                        Pixel<MODE>(s, crow[x + i], drow[x + i], s.iw + s.diw * kk, s.uw + s.duw * kk, s.vw + s.dvw * kk);
                    }
                }
            } else {
                const __m128i out = _mm_or_si128(shaded, opaqueAlpha);
                __m128i* cp = reinterpret_cast<__m128i*>(crow + x);
                _mm_storeu_si128(cp, _mm_blendv_epi8(_mm_loadu_si128(cp), out, mask));
                // Depth is written under the same mask as colour, so pixels cut out by the alpha
                // test do not hide what is drawn later behind them.
                _mm_storeu_ps(dp, _mm_blendv_ps(depth, iw, _mm_castsi128_ps(mask)));
            }
            written += __builtin_popcount(static_cast<unsigned>(bits));
        }
    }
    // Finishes the last one to three pixels of a textured run.
    for (; x <= xe; ++x) {
        const float k = static_cast<float>(x - xs);
        written += Pixel<MODE>(s, crow[x], drow[x], s.iw + s.diw * k, s.uw + s.duw * k, s.vw + s.dvw * k);
    }
    return written;
}

}  // namespace

struct Rasterizer::Shade {
    const Color32* texels = nullptr;  // null: white
    int tw = 1, th = 1;
    int mr = 256, mg = 256, mb = 256, ma = 256;  // tint × light, 8-bit fixed point
    BlendMode mode = BlendMode::Opaque;
    int cutoff = 128;
};

void Rasterizer::Begin(RenderTarget& target, float fieldOfView, float nearClip) {
    _target = &target;
    // Dividing by 360 rather than 180 halves the vertical angle while turning degrees into
    // radians: 90° gives tan 45° = 1, so f = 1.
    float f = 1.0f / std::tan(fieldOfView * 3.14159265358979f / 360.0f);
    _fy = f;
    // Keeps pixels square: on a 200 × 100 target the horizontal scale is half the vertical one.
    _fx = f * static_cast<float>(target.Height()) / static_cast<float>(target.Width());
    // The lower bound keeps w above zero after clipping, which Raster needs for 1 / w.
    _near = std::max(nearClip, 1e-4f);
    _triangles = 0;
    _pixels = 0;
}

void Rasterizer::DrawMesh(const Mesh& mesh, const Mat4& mv, const Material& material, const Lighting& light) {
    // Expects a mesh that passes Mesh::Validate: indices and texture coordinates are read below
    // without range checks.
    if (!_target || mesh.Indices.size() < 3) return;
    // The member buffer is reused between meshes, and each shared vertex is transformed once
    // however many triangles use it.
    _view.resize(mesh.Positions.size());
    for (size_t i = 0; i < mesh.Positions.size(); ++i) _view[i] = mv.Point(mesh.Positions[i]);

    Shade base;
    base.mode = material.Mode();
    // The default 0.5 becomes 127.5, rounded to 128. The limit of 256 lets a cutoff above 1 drop
    // everything, as shaded alpha stops at 255.
    base.cutoff = std::clamp(static_cast<int>(std::lround(material.Cutoff() * 255.0f)), 0, 256);
    if (Texture* t = material.MainTexture().Get()) {
        const std::vector<uint8_t>& px = t->DrawingPixels();
        // If the pixel buffer is shorter than width × height × 4 bytes, the texture is ignored and
        // the mesh is drawn white.
        if (px.size() >= static_cast<size_t>(t->Width()) * t->Height() * 4) {
            base.texels = reinterpret_cast<const Color32*>(px.data());
            base.tw = t->Width();
            base.th = t->Height();
        }
    }
    Color tint = material.Tint();
    // Compared with camera-space normals below, so the light direction must be given in camera
    // space too.
    Vec3 toLight = -light.Direction.Normalized();
    const bool cull = material.CullBack();
    const size_t triangles = mesh.Indices.size() / 3;
    for (size_t t = 0; t < triangles; ++t) {
        uint32_t i0 = mesh.Indices[t * 3], i1 = mesh.Indices[t * 3 + 1], i2 = mesh.Indices[t * 3 + 2];
        Vec3 p0 = _view[i0], p1 = _view[i1], p2 = _view[i2];
        Vec3 n = Vec3::Cross(p1 - p0, p2 - p0);
        bool front = Vec3::Dot(n, p0) < 0;  // the outward side faces the eye at the origin
        if (cull && !front) continue;
        float lit = 1;
        if (material.Lit()) {
            Vec3 nn = n.Normalized();
            // A back face that is not culled is lit as if its normal pointed at the viewer.
            if (!front) nn = -nn;
            lit = std::min(1.0f, light.Ambient + light.Diffuse * std::max(0.0f, Vec3::Dot(nn, toLight)));
        }
        Shade s = base;
        s.mr = static_cast<int>(std::lround(Clamp01(tint.r * lit) * 256));
        s.mg = static_cast<int>(std::lround(Clamp01(tint.g * lit) * 256));
        s.mb = static_cast<int>(std::lround(Clamp01(tint.b * lit) * 256));
        // Light scales only the colour; alpha comes from the tint alone.
        s.ma = static_cast<int>(std::lround(Clamp01(tint.a) * 256));
        Vec2 uv0 = mesh.Uvs[i0], uv1 = mesh.Uvs[i1], uv2 = mesh.Uvs[i2];
        // Camera z serves as w, so the view looks along +z and the later divide by w gives the
        // perspective.
        Vertex a{p0.x * _fx, p0.y * _fy, p0.z, uv0.x, uv0.y};
        Vertex b{p1.x * _fx, p1.y * _fy, p1.z, uv1.x, uv1.y};
        Vertex c{p2.x * _fx, p2.y * _fy, p2.z, uv2.x, uv2.y};
        DrawClipped(a, b, c, s);
    }
}

void Rasterizer::DrawClipped(const Vertex& a, const Vertex& b, const Vertex& c, const Shade& s) {
    const Vertex* tri[3] = {&a, &b, &c};
    // One bit per plane: outAll keeps planes that all three corners are outside of, outAny those
    // that at least one is. Most of the clipping work can be skipped from these two masks.
    unsigned outAll = 0x1f, outAny = 0;
    for (const Vertex* v : tri) {
        unsigned code = 0;
        for (int p = 0; p < 5; ++p)
            if (PlaneDistance(*v, p, _near) < 0) code |= 1u << p;
        outAll &= code;
        outAny |= code;
    }
    if (outAll) return;  // wholly outside one plane
    if (!outAny) {
        Raster(a, b, c, s);
        return;
    }
    // Sutherland–Hodgman against the planes the triangle crosses.
    Vertex bufA[12], bufB[12];
    Vertex* in = bufA;
    Vertex* out = bufB;
    int n = 3;
    in[0] = a, in[1] = b, in[2] = c;
    for (int p = 0; p < 5 && n >= 3; ++p) {
        if (!(outAny & (1u << p))) continue;
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const Vertex& u = in[i];
            const Vertex& v = in[(i + 1) % n];
            float du = PlaneDistance(u, p, _near), dv = PlaneDistance(v, p, _near);
            if (du >= 0) out[m++] = u;
            // The signs differ here, so du − dv is not zero. With du = 1 and dv = −3 the cut lies
            // at 1 / 4 of the way from u to v.
            if ((du >= 0) != (dv >= 0)) out[m++] = Lerp(u, v, du / (du - dv));
        }
        std::swap(in, out);
        n = m;
    }
    // The clipped polygon is convex, so a fan from its first corner covers it without overlap.
    for (int i = 1; i + 1 < n; ++i) Raster(in[0], in[i], in[i + 1], s);
}

void Rasterizer::Raster(const Vertex& va, const Vertex& vb, const Vertex& vc, const Shade& s) {
    const int W = _target->Width(), H = _target->Height();
    struct Screen {
        int64_t X, Y;  // fixed point
        float iw, uw, vw;
    };
    auto project = [&](const Vertex& v) {
        float iw = 1.0f / v.w;
        float sx = (v.x * iw * 0.5f + 0.5f) * W;
        float sy = (v.y * iw * 0.5f + 0.5f) * H;
        // Snapping to 1/256 pixel gives a shared corner the same integers in both triangles, so
        // their common edge matches exactly. On a 100-pixel side, x = 0 maps to pixel 50, stored
        // as 12800.
        return Screen{std::llround(sx * ONE), std::llround(sy * ONE), iw, v.u * iw, v.v * iw};
    };
    Screen p[3] = {project(va), project(vb), project(vc)};
    // Twice the signed area. Coordinates on a 4096-pixel side reach 1048576 units, whose products
    // need 64 bits.
    int64_t area = (p[1].X - p[0].X) * (p[2].Y - p[0].Y) - (p[1].Y - p[0].Y) * (p[2].X - p[0].X);
    // The attribute planes divide by this area, so a triangle that collapses after snapping is
    // dropped.
    if (area == 0) return;
    if (area < 0) {  // make it counter-clockwise; culling was decided in camera space
        std::swap(p[1], p[2]);
        area = -area;
    }
    // Bounding box in pixels whose centres may be covered.
    int64_t minX = std::min({p[0].X, p[1].X, p[2].X}), maxX = std::max({p[0].X, p[1].X, p[2].X});
    int64_t minY = std::min({p[0].Y, p[1].Y, p[2].Y}), maxY = std::max({p[0].Y, p[1].Y, p[2].Y});
    // The shift rounds down. With minX = 700, (700 − 128) >> 8 is pixel 2, whose centre 640 lies
    // just outside; the edge tests below drop it.
    int x0 = static_cast<int>(std::max<int64_t>(0, (minX - ONE / 2) >> SUB));
    int x1 = static_cast<int>(std::min<int64_t>(W - 1, (maxX - ONE / 2) >> SUB));
    int y0 = static_cast<int>(std::max<int64_t>(0, (minY - ONE / 2) >> SUB));
    int y1 = static_cast<int>(std::min<int64_t>(H - 1, (maxY - ONE / 2) >> SUB));
    if (x0 > x1 || y0 > y1) return;
    // Counted by bounding box, so a sliver that covers no pixel centre still counts.
    ++_triangles;
    _target->MarkDrawn(x0, y0, x1, y1);

    // Edge i is opposite vertex i: from p[(i+1)%3] to p[(i+2)%3]. Inside: E > 0, or E == 0
    // on a top or left edge (the fill rule that keeps shared edges drawn once).
    int64_t E[3], stepX[3], stepY[3];
    const int64_t cx = (static_cast<int64_t>(x0) << SUB) + ONE / 2, cy = (static_cast<int64_t>(y0) << SUB) + ONE / 2;
    for (int i = 0; i < 3; ++i) {
        const Screen& a = p[(i + 1) % 3];
        const Screen& b = p[(i + 2) % 3];
        int64_t dx = b.X - a.X, dy = b.Y - a.Y;
        bool topLeft = dy < 0 || (dy == 0 && dx < 0);
        // E is an integer, so taking 1 off turns E > 0 into E ≥ 0 and every edge can use the same
        // test.
        E[i] = dx * (cy - a.Y) - dy * (cx - a.X) - (topLeft ? 0 : 1);
        stepX[i] = -dy * ONE;
        stepY[i] = dx * ONE;
    }
    // Attribute planes over the screen (pixel units).
    const float fx0 = static_cast<float>(p[0].X) / ONE, fy0 = static_cast<float>(p[0].Y) / ONE;
    const float ex1 = static_cast<float>(p[1].X) / ONE - fx0, ey1 = static_cast<float>(p[1].Y) / ONE - fy0;
    const float ex2 = static_cast<float>(p[2].X) / ONE - fx0, ey2 = static_cast<float>(p[2].Y) / ONE - fy0;
    const float d = ex1 * ey2 - ex2 * ey1;
    auto plane = [&](float a0, float a1, float a2, float& ddx, float& ddy, float& atOrigin) {
        // Solves for the slope per pixel from the differences along the two edges out of corner 0;
        // the value is then moved to the centre of pixel (x0, y0).
        ddx = ((a1 - a0) * ey2 - (a2 - a0) * ey1) / d;
        ddy = ((a2 - a0) * ex1 - (a1 - a0) * ex2) / d;
        atOrigin = a0 + ddx * (x0 + 0.5f - fx0) + ddy * (y0 + 0.5f - fy0);
    };
    const int tw = s.tw, th = s.th;
    float iwX, iwY, iwO, uwX, uwY, uwO, vwX, vwY, vwO;
    plane(p[0].iw, p[1].iw, p[2].iw, iwX, iwY, iwO);
    plane(p[0].uw * tw, p[1].uw * tw, p[2].uw * tw, uwX, uwY, uwO);
    plane(p[0].vw * th, p[1].vw * th, p[2].vw * th, vwX, vwY, vwO);

    // Texel range of the triangle: sampling never bleeds into a neighbouring region.
    const float uMin = std::min({va.u, vb.u, vc.u}), uMax = std::max({va.u, vb.u, vc.u});
    const float vMin = std::min({va.v, vb.v, vc.v}), vMax = std::max({va.v, vb.v, vc.v});
    // The small offsets absorb rounding at texel borders. With tw = 64 and u from 0.25 to 0.5 the
    // range is texels 16 to 31, leaving out 32. Coordinates outside 0 to 1 stick to the border
    // texel instead of repeating.
    int txMin = std::clamp(static_cast<int>(std::floor(uMin * tw + 1e-3f)), 0, tw - 1);
    int txMax = std::clamp(static_cast<int>(std::ceil(uMax * tw - 1e-3f)) - 1, txMin, tw - 1);
    int tyMin = std::clamp(static_cast<int>(std::floor(vMin * th + 1e-3f)), 0, th - 1);
    int tyMax = std::clamp(static_cast<int>(std::ceil(vMax * th - 1e-3f)) - 1, tyMin, th - 1);

    SpanSetup span{};
    span.texels = s.texels;
    span.tw = tw;
    span.txMin = txMin, span.txMax = txMax, span.tyMin = tyMin, span.tyMax = tyMax;
    span.mr = s.mr, span.mg = s.mg, span.mb = s.mb, span.ma = s.ma;
    span.cutoff = s.cutoff;
    long long written = 0;
    for (int y = y0; y <= y1; ++y) {
        // The row's covered run, solved from the three edges: no per-pixel coverage test.
        int xs = x0, xe = x1;
        for (int i = 0; i < 3 && xs <= xe; ++i) {
            int64_t e = E[i], sx = stepX[i];
            if (sx > 0) {
                // First step where E reaches zero, rounded up: e = −700 and sx = 512 give 1211 /
                // 512 = 2, and −700 + 1024 is indeed positive.
                if (e < 0) xs = std::max<int64_t>(xs, x0 + (-e + sx - 1) / sx);
            } else if (sx < 0) {
                if (e < 0) xe = -1;
                else xe = static_cast<int>(std::min<int64_t>(xe, x0 + e / -sx));
            } else if (e < 0) {
                xe = -1;
            }
        }
        if (xs <= xe) {
            const int row = y - y0, skip = xs - x0;
            // Computed from the row and column offsets each time, so float error does not pile up
            // down the triangle.
            span.iw = iwO + iwY * row + iwX * skip, span.uw = uwO + uwY * row + uwX * skip, span.vw = vwO + vwY * row + vwX * skip;
            span.diw = iwX, span.duw = uwX, span.dvw = vwX;
            Color32* crow = _target->ColorData() + static_cast<size_t>(y) * W;
            float* drow = _target->DepthData() + static_cast<size_t>(y) * W;
            // The mode is a template argument, so the choice is made once per run and not per
            // pixel.
            switch (s.mode) {
                case BlendMode::Opaque: written += Span<BlendMode::Opaque>(span, crow, drow, xs, xe); break;
                case BlendMode::AlphaTest: written += Span<BlendMode::AlphaTest>(span, crow, drow, xs, xe); break;
                case BlendMode::AlphaBlend: written += Span<BlendMode::AlphaBlend>(span, crow, drow, xs, xe); break;
            }
        }
        // Integer steps are exact, so the edge values can be carried from row to row, empty rows
        // included.
        E[0] += stepY[0], E[1] += stepY[1], E[2] += stepY[2];
    }
    _pixels += written;
}

}  // namespace engine::render3d
