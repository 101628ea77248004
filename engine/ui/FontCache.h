#pragma once
// The toolkit's fonts (DejaVu Sans, normal and bold) through SDL_ttf, opened once per
// pixel size; measures text in units for layout.
#include <map>
#include <string>
#include <utility>

struct _TTF_Font;

namespace engine::ui {

class FontCache {
public:
    static FontCache& Instance();
    ~FontCache();

    /// The font at that pixel size (1..512), or null if the font files are missing.
    _TTF_Font* Get(bool bold, int pixels);
    /// Width of a single line at `size` units.
    float Measure(const std::string& utf8, float size, bool bold);
    /// The folder of the font files: $BLOCKSHELF_FONT_DIR or Debian's DejaVu folder.
    static std::string FontFolder();

private:
    FontCache();
    std::map<std::pair<bool, int>, _TTF_Font*> _fonts;
    bool _ready = false;
    bool _warned = false;
};

}  // namespace engine::ui
