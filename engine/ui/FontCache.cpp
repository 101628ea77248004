#include "engine/ui/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine::ui {

FontCache& FontCache::Instance() {
    static FontCache cache;
    return cache;
}

FontCache::FontCache() {
    if (!TTF_WasInit() && TTF_Init() != 0) Log::Error("Fonts unavailable: {}", TTF_GetError());
    else _ready = true;
}

FontCache::~FontCache() {
    for (auto& [key, font] : _fonts)
        if (font) TTF_CloseFont(font);
    if (_ready) TTF_Quit();
}

std::string FontCache::FontFolder() {
    if (const char* dir = std::getenv("BLOCKSHELF_FONT_DIR"); dir && *dir) return dir;
    return "/usr/share/fonts/truetype/dejavu";
}

TTF_Font* FontCache::Get(bool bold, int pixels) {
    if (!_ready) return nullptr;
    pixels = std::clamp(pixels, 1, 512);
    auto key = std::make_pair(bold, pixels);
    auto it = _fonts.find(key);
    if (it != _fonts.end()) return it->second;
    std::string path = FontFolder() + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixels);
    if (!font && !_warned) {
        Log::Error("Cannot open font {}: {}", path, TTF_GetError());
        _warned = true;
    }
    _fonts[key] = font;
    return font;
}

float FontCache::Measure(const std::string& utf8, float size, bool bold) {
    if (utf8.empty()) return 0;
    int px = std::max(1, static_cast<int>(std::lround(size)));
    TTF_Font* font = Get(bold, px);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) return 0.55f * size * static_cast<float>(utf8.size());
    return static_cast<float>(w) * size / static_cast<float>(px);
}

}  // namespace engine::ui
