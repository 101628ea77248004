#pragma once
// The toolkit's fonts through SDL_ttf: DejaVu Sans (normal and bold) first, then a
// fallback chain of faces found through fontconfig for code points DejaVu lacks (Noto
// for Indic and Thai scripts, a CJK face, a colour emoji face). Faces are opened once
// per pixel size; text is measured in units for layout.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace engine::ui {

class FontCache {
public:
    /// Face index of a code point no face has.
    static constexpr int NO_FACE = -1;

    static FontCache& Instance();
    ~FontCache();

    /// The primary font at that pixel size (1..512), or null if the font files are missing.
    _TTF_Font* Get(bool bold, int pixels) { return Get(0, bold, pixels); }
    /// Face `face` of the chain at that pixel size, or null.
    _TTF_Font* Get(int face, bool bold, int pixels);
    /// The first face of the chain that has the code point, or NO_FACE (logged once per
    /// code point).
    int FaceFor(char32_t cp, bool bold);
    /// Whether face `face` has the code point.
    bool Has(int face, bool bold, char32_t cp) { return Covers(face, bold, cp); }
    /// Width of a single line at `size` units in the primary face.
    float Measure(const std::string& utf8, float size, bool bold) { return Measure(utf8, size, bold, 0, false, 0); }
    /// Width of one shaped run of a face at `size` units; `script` is an ISO 15924 tag.
    float Measure(const std::string& utf8, float size, bool bold, int face, bool rtl, uint32_t script);
    /// Sets the direction and script the next shaping of that font uses.
    static void PrepareShaping(_TTF_Font* font, bool rtl, uint32_t script);
    /// Bitmap faces (colour emoji) come in one size; the factor that scales them to `pixels`.
    float Scale(int face, bool bold, int pixels);
    /// The files of the chain, primary first (for the docs and tests).
    std::vector<std::string> FaceFiles(bool bold);
    /// The folder of the font files: $BLOCKSHELF_FONT_DIR or Debian's DejaVu folder.
    static std::string FontFolder();

private:
    FontCache();
    struct Face {
        std::string File;
        int Index = 0;
    };
    void LoadChain(bool bold);
    bool Covers(int face, bool bold, char32_t cp);

    std::map<std::tuple<int, bool, int>, _TTF_Font*> _fonts;
    std::vector<Face> _chain[2];
    bool _chainLoaded[2] = {false, false};
    std::map<char32_t, int> _faceOf[2];
    std::set<char32_t> _reportedMissing;
    std::unordered_map<std::string, float> _widths;  // shaped run widths in pixels
    bool _ready = false;
    bool _warned = false;
    bool _fontconfig = false;
};

}  // namespace engine::ui
