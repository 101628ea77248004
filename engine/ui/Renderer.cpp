/*
 * Draws the UI through SDL, one frame per Render call: canvases first, then the focus ring, then
 * toasts, then a sweep of the texture caches. DrawNode walks the objects and leaves the current
 * matrix, opacity and scale in _m, _alpha and _ppu, which the drawing methods called back by
 * graphics apply to local coordinates. Coordinates have their origin at the bottom left until the
 * last step, where y is flipped for SDL. Textures and rendered text are kept across frames and
 * stamped with the frame of their last use. Render does not present the frame, so its pixels can
 * be read afterwards.
 */
#include "engine/ui/Renderer.h"

#include "engine/ui/ToastLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigation.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/TextShaper.h"
#include "engine/ui/ToastLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PngWriter.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {

// Together with the sweep interval this frees an unused texture 301 to 360 frames after its last
// use.
constexpr int64_t EVICT_AFTER_FRAMES = 300;
constexpr int64_t EVICT_SWEEP_FRAMES = 60;

SDL_Color ToSdl(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer) : _renderer(renderer) { UpdateSize(); }

Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* surface) : _renderer(renderer), _surface(surface), _ownsRenderer(true) {
    UpdateSize();
}

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw std::runtime_error(std::string("cannot make an off-screen surface: ") + SDL_GetError());
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        SDL_FreeSurface(surface);
        throw std::runtime_error(std::string("cannot make a software renderer: ") + SDL_GetError());
    }
    return std::unique_ptr<Renderer>(new Renderer(r, surface));
}

Renderer::~Renderer() {
    // Textures belong to the renderer and a software renderer draws into its surface, so they go
    // in this order.
    for (auto& [k, e] : _textures) SDL_DestroyTexture(e.Handle);
    for (auto& [k, e] : _texts) SDL_DestroyTexture(e.Handle);
    if (_ownsRenderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
}

// When SDL cannot tell the size, the previous one stays.
void Renderer::UpdateSize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) == 0) {
        _width = w;
        _height = h;
    }
}

void Renderer::Render(UiSystem& ui) {
    ++_frame;
    _stats = {};
    UpdateSize();
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_Color clear = ToSdl(ClearColor);
    SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(_renderer);
    // Screen pixels of the UI map onto the output even if the two sizes differ.
    Vec2 screen = ui.ScreenSize();
    // A UI 1280 wide on an output 2560 wide gives a factor of 2.
    Affine2 toOutput{_width / screen.x, 0, 0, _height / screen.y, 0, 0};
    for (Canvas* canvas : ui.Canvases()) {
        GameObject& root = canvas->Owner();
        // A canvas can sit below other objects, and DrawNode applies matrices from the canvas root
        // down, so those above are multiplied in first.
        Affine2 above;
        for (const GameObject* p = root.Parent(); p; p = p->Parent())
            above = Affine2::Trs(p->LocalPosition().XY(), p->LocalRotation().ZAngle(), p->LocalScale().XY()) * above;
        DrawNode(root, toOutput * above, 1, nullptr);
    }
    // Masks of the last canvas would otherwise still cut the focus ring and the toasts.
    SDL_RenderSetClipRect(_renderer, nullptr);
    DrawFocusRing(ui, toOutput);
    if (ui.ToastSource) {
        try {
            DrawToasts(ui.ToastSource(), ui);
        } catch (const std::exception& e) {
            Log::Error("Toast overlay failed: {}", e.what());
        }
    }
    Evict();
}

// Draws an object and its subtree, with the matrix and clip in output pixels. An object that is
// inactive, has no RectTransform or has reached zero opacity takes its whole subtree with it.
void Renderer::DrawNode(GameObject& o, const Affine2& parent, float alpha, const UiRect* clip) {
    if (!o.ActiveInHierarchy()) return;
    auto* rt = o.GetComponent<RectTransform>();
    if (!rt) return;
    ++_stats.NodesVisited;
    if (auto* g = o.GetComponent<CanvasGroup>(); g && g->IsLive()) alpha *= g->Alpha();
    if (alpha <= 0) return;
    Affine2 m = parent * rt->LocalMatrix();
    UiRect rect = rt->Rect();
    UiRect bounds = m.Bounds(rect);
    // Under a clip the object's own bounds decide for the subtree, so a child reaching out of a
    // culled parent is skipped too.
    if (clip && !bounds.Overlaps(*clip)) return;
    // Shared state for the graphics' callbacks. The recursion below overwrites it, so the object's
    // own graphics are drawn before its children.
    _m = m;
    _alpha = alpha;
    _ppu = m.UniformScale();
    SetClip(clip);
    for (auto& c : o.Components()) {
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->IsAlive() && g->IsLive()) {
            ++_stats.GraphicsDrawn;
            // One graphic that throws is logged and the rest of the tree is still drawn.
            try {
                g->Draw(*this);
            } catch (const std::exception& e) {
                Log::Error("Drawing '{}' failed: {}", o.Name(), e.what());
            }
        }
    }
    UiRect childClipStore;
    const UiRect* childClip = clip;
    if (auto* mask = o.GetComponent<RectMask>(); mask && mask->IsLive()) {
        // The mask applies to children, not to the object's own graphics, and nested masks narrow
        // it. A rotated mask clips to its axis-aligned bounds.
        childClipStore = clip ? UiRect::Intersect(*clip, bounds) : bounds;
        if (childClipStore.Empty()) return;
        childClip = &childClipStore;
    }
    auto& children = o.Children();
    size_t first = 0, last = children.size();
    // A laid-out list under a clip: find the visible run of children by position
    // instead of visiting them all.
    if (childClip && children.size() > 16) {
        auto* group = o.GetComponent<LayoutGroup>();
        const std::vector<PlacedChild>* placed = group && group->IsLive() ? group->Placement() : nullptr;
        if (placed && !placed->empty() && m.AxisAligned()) {
            // Lo and Hi of the placed children are in this object's local space, so the clip is
            // brought there once.
            UiRect local = m.Inverse().Bounds(*childClip);
            float lo = group->Axis() == 0 ? local.x : local.y, hi = group->Axis() == 0 ? local.XMax() : local.YMax();
            std::vector<GameObject*> visible;
            if (group->Axis() == 0) {
                // Left to right: Hi ascending.
                auto b = std::partition_point(placed->begin(), placed->end(), [&](const PlacedChild& p) { return p.Hi < lo; });
                for (auto it = b; it != placed->end() && it->Lo <= hi; ++it) visible.push_back(it->Object);
            } else {
                // Top to bottom: Lo descending.
                auto b = std::partition_point(placed->begin(), placed->end(), [&](const PlacedChild& p) { return p.Lo > hi; });
                // Binary search finds the first row, then the run ends at the first one below the
                // clip. With 40-high rows from 0 downwards and a clip from −300 to −100, it starts
                // at the row with Lo −120 and ends after the one with Hi −280, which makes six
                // rows.
                for (auto it = b; it != placed->end() && it->Hi >= lo; ++it) visible.push_back(it->Object);
            }
            // Children the group does not place (inactive, ignored) are drawn normally.
            for (GameObject* child : visible) DrawNode(*child, m, alpha, childClip);
            if (placed->size() == children.size()) return;
            for (auto& child : children)
                if (!group->IsPlaced(child.get())) DrawNode(*child, m, alpha, childClip);
            return;
        }
    }
    for (size_t i = first; i < last; ++i) DrawNode(*children[i], m, alpha, childClip);
}

void Renderer::SetClip(const UiRect* clip) {
    if (!clip) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    // Rounded outwards so partly covered pixels stay in. On a 720-high output, y from 100.4 to
    // 300.2 becomes 100 to 301, which SDL gets as top 419 and height 201.
    int x0 = static_cast<int>(std::floor(clip->x)), x1 = static_cast<int>(std::ceil(clip->XMax()));
    int y0 = static_cast<int>(std::floor(clip->y)), y1 = static_cast<int>(std::ceil(clip->YMax()));
    SDL_Rect r{x0, _height - y1, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(_renderer, &r);
}

// Draws a fan around the first point, given in output pixels, so the shape should be convex. Four
// points give the triangles 0-1-2 and 0-2-3; points beyond 64 are dropped to fit the arrays, whose
// index count is three for each of 62 triangles.
void Renderer::Geometry(const Vec2* screen, const Vec2* uvs, int count, SDL_Texture* tex, Color color) {
    if (count < 3) return;
    SDL_Color c = ToSdl({color.r, color.g, color.b, color.a * _alpha});
    if (c.a == 0) return;
    SDL_Vertex v[64];
    int idx[3 * 62];
    count = std::min(count, 64);
    for (int i = 0; i < count; ++i) {
        v[i].position = {screen[i].x, static_cast<float>(_height) - screen[i].y};
        v[i].color = c;
        v[i].tex_coord = uvs ? SDL_FPoint{uvs[i].x, uvs[i].y} : SDL_FPoint{0, 0};
    }
    int n = 0;
    for (int i = 1; i + 1 < count; ++i) {
        idx[n++] = 0;
        idx[n++] = i;
        idx[n++] = i + 1;
    }
    SDL_RenderGeometry(_renderer, tex, v, count, idx, n);
}

void Renderer::FillRect(const UiRect& local, Color color) { TexturedRect(local, nullptr, {0, 0, 1, 1}, color); }

void Renderer::TexturedRect(const UiRect& r, const Texture* texture, const UiRect& uv, Color color) {
    // A missing or destroyed texture, or one that cannot be uploaded, gives null and the rect is
    // filled with plain colour.
    SDL_Texture* tex = Upload(texture);
    if (!tex && _m.AxisAligned()) {
        // Plain rect: the cheap path.
        SDL_Color c = ToSdl({color.r, color.g, color.b, color.a * _alpha});
        if (c.a == 0) return;
        UiRect s = _m.Bounds(r);
        SDL_FRect fr{s.x, static_cast<float>(_height) - s.YMax(), s.w, s.h};
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
        // Opaque fills need no blending (much cheaper in the software renderer).
        if (c.a == 255) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(_renderer, &fr);
        if (c.a == 255) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        return;
    }
    if (!tex) {
        Vec2 pts[4] = {_m.Apply({r.x, r.y}), _m.Apply({r.x, r.YMax()}), _m.Apply({r.XMax(), r.YMax()}), _m.Apply({r.XMax(), r.y})};
        Geometry(pts, nullptr, 4, nullptr, color);
        return;
    }
    // Textured rects go through RenderCopy: exact texel mapping, also for tiny textures
    // (the software geometry path samples them off by a texel).
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    float u0 = std::min(uv.x, uv.XMax()), u1 = std::max(uv.x, uv.XMax());
    float v0 = std::min(uv.y, uv.YMax()), v1 = std::max(uv.y, uv.YMax());
    // v counts from the bottom, the texture's rows from the top: v from 0.5 to 1 on 64 rows
    // selects 32 rows starting at row 0, the upper half. Both edges are rounded and then
    // subtracted, with at least one texel left.
    SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround((1 - v1) * th)), 0, 0};
    src.w = std::max(1, static_cast<int>(std::lround(u1 * tw)) - src.x);
    src.h = std::max(1, static_cast<int>(std::lround((1 - v0) * th)) - src.y);
    int flip = SDL_FLIP_NONE;
    // Sorting the edges above lost the sign of a mirrored UV rect; the flip flags bring it back.
    if (uv.w < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (uv.h < 0) flip |= SDL_FLIP_VERTICAL;
    const bool nearest = _pointSampling && texture->Filter() != FilterMode::Point;
    // The cached texture is shared by whoever draws it, so the filter is changed for this one draw
    // and set back to linear afterwards.
    if (nearest) SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
    Blit(tex, r, &src, flip, color);
    if (nearest) SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
}

void Renderer::Blit(SDL_Texture* tex, const UiRect& r, const SDL_Rect* src, int flip, Color color) {
    // Axis lengths and angle of the transformed rect.
    float sx = std::sqrt(_m.a * _m.a + _m.b * _m.b), sy = std::sqrt(_m.c * _m.c + _m.d * _m.d);
    // The lengths and the angle cannot express mirroring, so a negative determinant adds a
    // vertical flip. A horizontal mirror has a = −1, which gives 180 degrees, and together with
    // the flip that is a left-right mirror again.
    if (_m.a * _m.d - _m.b * _m.c < 0) flip ^= SDL_FLIP_VERTICAL;
    float angle = std::atan2(_m.b, _m.a) * 180.0f / 3.14159265f;
    Vec2 centre = _m.Apply(r.Center());
    float w = r.w * sx, h = r.h * sy;
    SDL_FRect dst{centre.x - w / 2, static_cast<float>(_height) - centre.y - h / 2, w, h};
    SDL_Color c = ToSdl({color.r, color.g, color.b, color.a * _alpha});
    if (c.a == 0) return;
    // The modulation stays on the texture after the draw, so each blit sets it anew.
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    if (std::fabs(angle) < 0.01f) {
        // Whole-pixel edges, each rounded on its own: two rects that share an edge meet
        // exactly, with neither a gap nor a doubly blended line between them.
        const float x0 = std::round(dst.x), y0 = std::round(dst.y);
        dst = {x0, y0, std::round(dst.x + dst.w) - x0, std::round(dst.y + dst.h) - y0};
    }
    // SDL turns clockwise for positive angles and the matrix counter-clockwise, hence the minus.
    if (std::fabs(angle) < 0.01f && flip == SDL_FLIP_NONE) SDL_RenderCopyF(_renderer, tex, src, &dst);
    else SDL_RenderCopyExF(_renderer, tex, src, &dst, -angle, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void Renderer::Polygon(const Vec2* points, const Vec2* uvs, int count, const Texture* texture, Color color) {
    Vec2 pts[64];
    count = std::min(count, 64);
    Vec2 flipped[64];
    for (int i = 0; i < count; ++i) {
        pts[i] = _m.Apply(points[i]);
        // Uploaded textures have their top row first, so v is turned over.
        if (uvs) flipped[i] = {uvs[i].x, 1 - uvs[i].y};
    }
    Geometry(pts, uvs ? flipped : nullptr, count, Upload(texture), color);
}

SDL_Texture* Renderer::Upload(const Texture* texture) {
    if (!texture || !texture->IsAlive()) return nullptr;
    TextureEntry& e = _textures[texture];
    // Entries are keyed by address, which a new texture may reuse after the old one is gone; the
    // life flag reveals that, and the version reveals changed pixels.
    if (e.Handle && (!e.Life || !e.Life->Alive || e.Version != texture->Version())) {
        SDL_DestroyTexture(e.Handle);
        e.Handle = nullptr;
    }
    e.LastUsed = _frame;
    if (e.Handle) return e.Handle;
    const std::vector<uint8_t>& px = texture->DrawingPixels();
    int w = texture->Width(), h = texture->Height();
    // Too few pixels for the size: nothing is uploaded and the caller draws without a texture.
    if (px.size() < static_cast<size_t>(w) * h * 4) return nullptr;
    e.Handle = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!e.Handle) return nullptr;
    // Uploaded top row first, like every other SDL texture, so that all quads share
    // one orientation (t = 1 − v); SDL's quad fast path mishandles flipped ones.
    std::vector<uint8_t> flipped(px.size());
    const size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y) std::copy_n(px.data() + static_cast<size_t>(y) * row, row, flipped.data() + static_cast<size_t>(h - 1 - y) * row);
    SDL_UpdateTexture(e.Handle, nullptr, flipped.data(), static_cast<int>(row));
    SDL_SetTextureBlendMode(e.Handle, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.Handle, texture->Filter() == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    e.Version = texture->Version();
    e.Life = texture->Life();
    return e.Handle;
}

void Renderer::TextRun(const GlyphRun& run, Vec2 topLeft, Color color) {
    const std::string& utf8 = run.Text;
    float fontSize = run.FontSize;
    // Glyphs are rendered at their size on screen, so they stay sharp: font size 14 at 1.5 pixels
    // a unit gives 21.
    int px = std::clamp(static_cast<int>(std::lround(fontSize * _ppu)), 1, 512);
    std::string key;
    key.reserve(utf8.size() + 24);
    key += run.Bold ? 'b' : 'n';
    key += std::to_string(px);
    // The plain case keeps a short key, such as n21:Save followed by a hash sign and three raw
    // colour bytes; other runs add face, direction and script.
    if (run.Face != 0 || run.Rtl || run.Script) {
        key += '/';
        key += std::to_string(run.Face);
        key += run.Rtl ? 'r' : 'l';
        key += std::to_string(run.Script);
    }
    key += ':';
    key += utf8;
    // Rendered in its colour (opaque): modulating a texture is the software
    // renderer's slow path, and labels rarely change colour.
    SDL_Color rgb = ToSdl(color);
    key += '#';
    key += static_cast<char>(rgb.r);
    key += static_cast<char>(rgb.g);
    key += static_cast<char>(rgb.b);
    // The entry is made even if rendering fails below; its handle then stays null and the next
    // call tries again.
    TextEntry& e = _texts[key];
    e.LastUsed = _frame;
    if (!e.Handle) {
        TTF_Font* font = FontCache::Instance().Get(run.Face, run.Bold, px);
        if (!font) return;
        FontCache::PrepareShaping(font, run.Rtl, run.Script);
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{rgb.r, rgb.g, rgb.b, 255});
        if (!s) return;
        e.Handle = SDL_CreateTextureFromSurface(_renderer, s);
        e.W = s->w;
        e.H = s->h;
        SDL_FreeSurface(s);
        if (!e.Handle) return;
        SDL_SetTextureBlendMode(e.Handle, SDL_BLENDMODE_BLEND);
        ++_stats.TextUploads;
    }
    // Colour emoji come in one bitmap size and are scaled to the line.
    float scale = run.Face == 0 ? 1.0f : FontCache::Instance().Scale(run.Face, run.Bold, px);
    // Converts texels back to local units: 14 / 21 is about 0.667, so a texture 60 wide covers 40
    // units.
    float k = fontSize / static_cast<float>(px) * scale;
    UiRect r{topLeft.x, topLeft.y - e.H * k, e.W * k, e.H * k};
    Color alphaOnly{1, 1, 1, color.a};
    if (scale == 1.0f && _m.AxisAligned() && _m.a > 0 && _m.d > 0) {
        // Unrotated: one pixel per texel at whole pixels, the blitter's fast path.
        Vec2 tl = _m.Apply({r.x, r.YMax()});
        SDL_Color c = ToSdl({1, 1, 1, color.a * _alpha});
        if (c.a == 0) return;
        SDL_Rect dst{static_cast<int>(std::lround(tl.x)), static_cast<int>(std::lround(_height - tl.y)), e.W, e.H};
        SDL_SetTextureAlphaMod(e.Handle, c.a);
        SDL_RenderCopy(_renderer, e.Handle, nullptr, &dst);
        return;
    }
    Blit(e.Handle, r, nullptr, SDL_FLIP_NONE, alphaOnly);
}

void Renderer::DrawFocusRing(UiSystem& ui, const Affine2& toOutput) {
    EventSystem& events = ui.Events();
    if (!events.FocusRingShown()) return;
    UiRect r = toOutput.Bounds(VisibleScreenRect(ui, events.Selected()->Owner()));
    if (r.Empty()) return;
    // The ring is measured in output pixels, so the state of the last drawn node is replaced by
    // the identity.
    _m = Affine2{};
    _alpha = 1;
    _ppu = 1;
    // A light ring on a dark edge reads on light and dark controls alike.
    const float t = std::max(2.0f, std::round(_height / 360.0f));
    // The side strips stop short of the top and bottom ones, so translucent corners are not
    // blended twice.
    auto frame = [&](UiRect b, float width, Color color) {
        FillRect({b.x, b.y, b.w, width}, color);
        FillRect({b.x, b.YMax() - width, b.w, width}, color);
        FillRect({b.x, b.y + width, width, b.h - 2 * width}, color);
        FillRect({b.XMax() - width, b.y + width, width, b.h - 2 * width}, color);
    };
    // On a 1080-high output t is 3: the dark edge runs from 6 to 3 pixels outside the control and
    // the light ring from 3 to 0.
    frame({r.x - 2 * t, r.y - 2 * t, r.w + 4 * t, r.h + 4 * t}, t, {0.05f, 0.05f, 0.08f, 0.9f});
    frame({r.x - t, r.y - t, r.w + 2 * t, r.h + 2 * t}, t, FOCUS_RING_COLOR);
}

void Renderer::DrawToasts(const std::vector<std::string>& toasts, const UiSystem& ui) {
    if (toasts.empty()) return;
    _m = Affine2{};
    _alpha = 1;
    _ppu = 1;
    // The controls to keep clear, from screen pixels of the UI to output pixels.
    const Vec2 screen = ui.ScreenSize();
    const float sx = screen.x > 0 ? _width / screen.x : 1, sy = screen.y > 0 ? _height / screen.y : 1;
    std::vector<UiRect> avoid;
    for (const UiRect& r : ToastObstacles(ui)) avoid.push_back({r.x * sx, r.y * sy, r.w * sx, r.h * sy});
    // The last entry is placed first; earlier ones are then laid out with the boxes already placed
    // in the avoid list.
    for (auto it = toasts.rbegin(); it != toasts.rend(); ++it) {
        const ToastBox box = LayOutToast(*it, {static_cast<float>(_width), static_cast<float>(_height)}, avoid);
        const float x = box.Rect.x, y = box.Rect.y, bw = box.Rect.w, bh = box.Rect.h;
        // Rounded box as a fan around its centre; one line is a pill, more keep its corners.
        constexpr int CORNER_STEPS = 6;
        float rad = (box.LineHeight + box.Pad) / 2;
        Vec2 pts[4 * (CORNER_STEPS + 1) + 1];
        int n = 0;
        // In the order of the quarter turns below, starting at the upper right: corner c sweeps
        // from c × 90 degrees in 15-degree steps, seven points each, 28 in total and within
        // Geometry's limit.
        Vec2 centres[4] = {{x + bw - rad, y + bh - rad}, {x + rad, y + bh - rad}, {x + rad, y + rad}, {x + bw - rad, y + rad}};
        for (int c = 0; c < 4; ++c)
            for (int i = 0; i <= CORNER_STEPS; ++i) {
                float a = (c * 90.0f + 90.0f * i / CORNER_STEPS) * 3.14159265f / 180.0f;
                pts[n++] = centres[c] + Vec2{std::cos(a), std::sin(a)} * rad;
            }
        Geometry(pts, nullptr, n, nullptr, {0.1f, 0.1f, 0.1f, 0.85f});
        for (size_t l = 0; l < box.Text.Lines.size(); ++l) {
            const TextLineLayout& line = box.Text.Lines[l];
            const float left = x + (bw - line.Width) / 2, top = y + bh - box.Pad / 2 - l * box.Step;
            for (auto& run : line.Runs)
                TextRun({run.Text, box.Font, false, run.Face, run.Rtl, run.Script}, {left + run.X, top}, Color::White());
        }
        avoid.push_back(box.Rect);  // a second toast of the same frame goes above
    }
}

void Renderer::Evict() {
    // A sweep every second is enough for a 300-frame lifetime, and keeps a scrolling
    // list (many short-lived labels) from paying for the whole cache every frame.
    if (_frame % EVICT_SWEEP_FRAMES != 0) return;
    for (auto it = _texts.begin(); it != _texts.end();) {
        if (_frame - it->second.LastUsed > EVICT_AFTER_FRAMES) {
            SDL_DestroyTexture(it->second.Handle);
            it = _texts.erase(it);
        } else ++it;
    }
    for (auto it = _textures.begin(); it != _textures.end();) {
        // An entry whose upload never succeeded has no life flag and counts as dead.
        bool dead = !it->second.Life || !it->second.Life->Alive;
        if (dead || _frame - it->second.LastUsed > EVICT_AFTER_FRAMES) {
            if (it->second.Handle) SDL_DestroyTexture(it->second.Handle);
            it = _textures.erase(it);
        } else ++it;
    }
}

// Returns the output as RGBA rows, top first, at the size last seen by UpdateSize; throws if SDL
// cannot read it back.
std::vector<uint8_t> Renderer::ReadPixels() {
    std::vector<uint8_t> px(static_cast<size_t>(_width) * _height * 4);
    SDL_RenderSetClipRect(_renderer, nullptr);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), _width * 4) != 0)
        throw std::runtime_error(std::string("cannot read the frame: ") + SDL_GetError());
    return px;
}

void Renderer::SavePng(const std::string& file) { PngWriter::WriteRgba(file, _width, _height, ReadPixels()); }

}  // namespace engine::ui
