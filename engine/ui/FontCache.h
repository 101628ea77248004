#pragma once
// The toolkit's fonts through SDL_ttf: DejaVu Sans (normal and bold) first, then a
// fallback chain of faces found through fontconfig for code points DejaVu lacks (Noto
// for Indic and Thai scripts, a CJK face, a colour emoji face). Faces are opened once
// per pixel size; text is measured in units for layout. The page has no fontconfig: its
// fallback faces are fetched when a code point first needs one (SetOnDemandFaces).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/ui/FallbackFaces.h"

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

    /// Faces had later: a code point that no face in the chain has and one of `faces`
    /// covers asks `fetch` for that face's file, once; until it lands the code point is
    /// left out, as one no face has.
    void SetOnDemandFaces(FallbackFaces faces, std::function<void(const std::string& file)> fetch);
    /// The face asked for is at `path` now: it joins the chains of its weights and text
    /// lays itself out again. `error` not empty: it could not be had and is not asked again.
    void FaceLanded(const std::string& file, const std::string& path, const std::string& error = "");
    /// Grows each time a face joins a chain: text laid out before lays out again.
    static uint64_t FacesVersion() { return _facesVersion; }

private:
    FontCache();
    struct Face {
        std::string File;
        int Index = 0;
    };
    void LoadChain(bool bold);
    bool Covers(int face, bool bold, char32_t cp);
    /// Whether an on-demand face covers the code point (it is asked for if need be).
    bool AskFaceFor(char32_t cp, bool bold);

    std::map<std::tuple<int, bool, int>, _TTF_Font*> _fonts;
    std::vector<Face> _chain[2];
    bool _chainLoaded[2] = {false, false};
    std::map<char32_t, int> _faceOf[2];
    std::set<char32_t> _reportedMissing;
    std::unordered_map<std::string, float> _widths;  // shaped run widths in pixels
    bool _ready = false;
    bool _warned = false;
    bool _fontconfig = false;
    std::unique_ptr<FallbackFaces> _onDemand;
    std::vector<std::string> _landed[2];  // paths of the on-demand faces that came, per weight
    std::function<void(const std::string&)> _fetch;
    inline static uint64_t _facesVersion = 0;
};

}  // namespace engine::ui
