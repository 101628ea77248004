#pragma once
// Renderer: draws the live canvases in order through an SDL renderer — a window's, or
// a software one on an off-screen surface (headless, screenshots). Clipping, tint,
// group opacity, rotation and filled images; objects outside a clipping viewport are
// skipped before any draw work is built. Texture uploads and rendered text are cached.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/DrawContext.h"
#include "engine/ui/UiRect.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {
class GameObject;
struct LifeToken;
}

namespace engine::ui {

class UiSystem;

struct RenderStats {
    int NodesVisited = 0;
    int GraphicsDrawn = 0;
    int TextUploads = 0;
};

class Renderer : public DrawContext {
public:
    /// Draws into a window's renderer (not owned).
    explicit Renderer(SDL_Renderer* renderer);
    /// Draws into an RGBA surface of its own; no display needed.
    static std::unique_ptr<Renderer> CreateOffscreen(int width, int height);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }
    Color ClearColor = {0.12f, 0.12f, 0.14f, 1};
    static constexpr Color FOCUS_RING_COLOR{0.45f, 0.78f, 1.0f, 1};

    /// Draws every live canvas, then the toasts.
    void Render(UiSystem& ui);
    /// Writes what was last rendered as a PNG; throws on failure.
    void SavePng(const std::string& file);
    /// RGBA8, top row first.
    std::vector<uint8_t> ReadPixels();
    const RenderStats& Stats() const { return _stats; }

    // DrawContext
    float GroupAlpha() const override { return _alpha; }
    float PixelsPerUnit() const override { return _ppu; }
    bool DrawsOnWholePixels() const override { return _m.AxisAligned(); }
    void SetPointSampling(bool on) override { _pointSampling = on; }
    void FillRect(const UiRect& local, Color color) override;
    void TexturedRect(const UiRect& local, const Texture* texture, const UiRect& uv, Color color) override;
    void Polygon(const Vec2* points, const Vec2* uvs, int count, const Texture* texture, Color color) override;
    void TextRun(const GlyphRun& run, Vec2 topLeft, Color color) override;

private:
    struct TextureEntry {
        SDL_Texture* Handle = nullptr;
        uint64_t Version = 0;
        std::shared_ptr<LifeToken> Life;
        int64_t LastUsed = 0;
    };
    struct TextEntry {
        SDL_Texture* Handle = nullptr;
        int W = 0, H = 0;
        int64_t LastUsed = 0;
    };

    Renderer(SDL_Renderer* renderer, SDL_Surface* surface);
    void DrawNode(GameObject& o, const Affine2& parent, float alpha, const UiRect* clip);
    void SetClip(const UiRect* clip);
    SDL_Texture* Upload(const Texture* texture);
    /// Draws a texture (or a part of it) over a local rect, rotated and flipped as the transform says.
    void Blit(SDL_Texture* tex, const UiRect& r, const SDL_Rect* src, int flip, Color color);
    void Geometry(const Vec2* screen, const Vec2* uvs, int count, SDL_Texture* tex, Color color);
    void DrawToasts(const std::vector<std::string>& toasts, const UiSystem& ui);
    /// A ring around the control the keyboard acts on, over everything but the toasts.
    void DrawFocusRing(UiSystem& ui, const Affine2& toOutput);
    void Evict();
    void UpdateSize();

    SDL_Renderer* _renderer;
    SDL_Surface* _surface = nullptr;  // owned when off-screen
    bool _ownsRenderer = false;
    int _width = 0, _height = 0;
    int64_t _frame = 0;
    Affine2 _m;
    float _alpha = 1, _ppu = 1;
    bool _pointSampling = false;
    RenderStats _stats;
    std::unordered_map<const Texture*, TextureEntry> _textures;
    std::unordered_map<std::string, TextEntry> _texts;
};

}  // namespace engine::ui
