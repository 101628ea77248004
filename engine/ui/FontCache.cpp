/*
 * Keeps a chain of font faces for each weight, opens them per pixel size and remembers coverage
 * and widths. FaceFor turns a code point into an index in the chain, which is then passed to Get,
 * Scale and Measure with the same weight. When on-demand faces are set, a miss goes through
 * AskFaceFor to the fetch callback, and FaceLanded later adds the file and forgets the remembered
 * misses and widths. Chains grow only at their end, so an index given out earlier keeps meaning
 * the same face.
 */
#include "engine/ui/FontCache.h"

#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine::ui {

namespace {
// Coverage is asked of a face at one size; it does not depend on the size.
constexpr int COVERAGE_PIXELS = 32;
}  // namespace

FontCache& FontCache::Instance() {
    static FontCache cache;
    return cache;
}

FontCache::FontCache() {
    if (!TTF_WasInit() && TTF_Init() != 0) Log::Error("Fonts unavailable: {}", TTF_GetError());
    else _ready = true;
}

FontCache::~FontCache() {
    // Fonts have to be closed before TTF_Quit. Null entries are failed opens that Get remembered.
    for (auto& [key, font] : _fonts)
        if (font) TTF_CloseFont(font);
    if (_ready) TTF_Quit();
#ifndef __EMSCRIPTEN__
    if (_fontconfig) FcFini();  // the fallback chain holds none of its objects
#endif
}

std::string FontCache::FontFolder() {
    if (const char* dir = std::getenv("BLOCKSHELF_FONT_DIR"); dir && *dir) return dir;
    return "/usr/share/fonts/truetype/dejavu";
}

void FontCache::LoadChain(bool bold) {
    auto& chain = _chain[bold];
    // Set before any early return, so when fontconfig fails the chain stays at the primary face
    // and loading is not tried again.
    _chainLoaded[bold] = true;
    // Added without checking that the file exists, so index 0 is the primary face even when it is
    // missing; Get reports the failure when it opens it.
    chain.push_back({FontFolder() + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf"), 0});
    if (_onDemand) {
        // The faces fetched so far (the rest come when needed), in the order they landed.
        for (const auto& path : _landed[bold]) chain.push_back({path, 0});
        return;
    }
#ifndef __EMSCRIPTEN__
    // The rest in fontconfig's order for a sans-serif face of that weight; each file
    // is asked only for the code points the faces before it lack.
    if (!_fontconfig && !FcInit()) {
        Log::Warning("fontconfig unavailable: no fallback fonts");
        return;
    }
    _fontconfig = true;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // The configuration's rules and the defaults must be filled into the pattern before it is
    // sorted against, or the order would not follow the system's settings.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* set = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
    if (set) {
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8* file = nullptr;
            int index = 0;
            // The string belongs to the pattern in the set, so it is copied into path before the
            // set is destroyed.
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
            FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
            std::string path = reinterpret_cast<const char*>(file);
            // The sort can return the primary face again. The index is compared too, because one
            // collection file can hold several faces.
            bool known = std::any_of(chain.begin(), chain.end(), [&](const Face& f) { return f.File == path && f.Index == index; });
            if (!known) chain.push_back({path, index});
        }
        FcFontSetDestroy(set);
    }
    FcPatternDestroy(pattern);
#endif
}

std::vector<std::string> FontCache::FaceFiles(bool bold) {
    if (!_chainLoaded[bold]) LoadChain(bold);
    std::vector<std::string> files;
    for (auto& f : _chain[bold]) files.push_back(f.File);
    return files;
}

TTF_Font* FontCache::Get(int face, bool bold, int pixels) {
    if (!_ready || face < 0) return nullptr;
    if (!_chainLoaded[bold]) LoadChain(bold);
    if (face >= static_cast<int>(_chain[bold].size())) return nullptr;
    // Clamped before the key is made, so sizes of 600 and 700 share the font opened at 512.
    pixels = std::clamp(pixels, 1, 512);
    auto key = std::make_tuple(face, bold, pixels);
    auto it = _fonts.find(key);
    if (it != _fonts.end()) return it->second;
    const Face& f = _chain[bold][face];
    TTF_Font* font = TTF_OpenFontIndex(f.File.c_str(), pixels, f.Index);
    // Only the primary face is worth an error, and only once; a fallback that fails to open simply
    // covers nothing.
    if (!font && face == 0 && !_warned) {
        Log::Error("Cannot open font {}: {}", f.File, TTF_GetError());
        _warned = true;
    }
    // A null is stored too, so a file that cannot be opened is not tried again at this size.
    _fonts[key] = font;
    return font;
}

bool FontCache::Covers(int face, bool bold, char32_t cp) {
    TTF_Font* font = Get(face, bold, COVERAGE_PIXELS);
    return font && TTF_GlyphIsProvided32(font, cp);
}

int FontCache::FaceFor(char32_t cp, bool bold) {
    // Spacing and joining controls are shaped with their neighbours; the primary face
    // stands for them.
    if (cp < 0x20 || cp == 0x200C || cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F)) return 0;
    auto& known = _faceOf[bold];
    if (auto it = known.find(cp); it != known.end()) return it->second;
    if (!_chainLoaded[bold]) LoadChain(bold);
    int found = NO_FACE;
    for (int i = 0; i < static_cast<int>(_chain[bold].size()); ++i)
        if (Covers(i, bold, cp)) { found = i; break; }
    // A miss that a fetch may still cure is remembered without a warning. FaceLanded erases it,
    // and the next lookup searches the longer chain.
    if (found == NO_FACE && AskFaceFor(cp, bold)) {
        known[cp] = NO_FACE;  // until the face lands
        return NO_FACE;
    }
    if (found == NO_FACE && _reportedMissing.insert(cp).second)
        Log::Warning("No font has U+{:04X}; it is left out", static_cast<uint32_t>(cp));
    known[cp] = found;
    return found;
}

// LoadChain looks at _onDemand to choose its source, so this has to be called before a chain is
// first loaded. A chain already loaded keeps its faces, and code points already remembered as
// missing are not asked for until a face lands or fails.
void FontCache::SetOnDemandFaces(FallbackFaces faces, std::function<void(const std::string& file)> fetch) {
    _onDemand = std::make_unique<FallbackFaces>(std::move(faces));
    _fetch = std::move(fetch);
}

bool FontCache::AskFaceFor(char32_t cp, bool bold) {
    if (!_onDemand) return false;
    FallbackFaces::Entry* face = _onDemand->For(cp, bold);
    if (!face) return false;
    if (face->Now == FallbackFaces::State::Waiting) {
        // Once Asked, the face is not fetched again: other code points it covers return true below
        // and wait for the same file.
        face->Now = FallbackFaces::State::Asked;
        Log::Info("Fetching the font {} for U+{:04X}", face->File, static_cast<uint32_t>(cp));
        if (_fetch) _fetch(face->File);
    }
    return true;
}

void FontCache::FaceLanded(const std::string& file, const std::string& path, const std::string& error) {
    FallbackFaces::Entry* face = _onDemand ? _onDemand->Find(file) : nullptr;
    // A second landing is ignored, or the path would join the chain twice. A face that failed can
    // still land later.
    if (!face || face->Now == FallbackFaces::State::Landed) return;
    if (!error.empty() || path.empty()) {
        // For passes over a failed face, so once the misses are cleared below its code points can
        // try the next entry that covers them.
        face->Now = FallbackFaces::State::Failed;
        Log::Warning("The font {} could not be had: {}", file, error.empty() ? "no file" : error);
    } else {
        face->Now = FallbackFaces::State::Landed;
        for (bool bold : {false, true}) {
            if (!(bold ? face->Bold : face->Regular)) continue;
            // Recorded even when the chain is not loaded yet, since LoadChain reads this list
            // later; a loaded chain gets the path directly on the next line. Either way it joins
            // once.
            _landed[bold].push_back(path);
            if (_chainLoaded[bold]) _chain[bold].push_back({path, 0});
        }
    }
    // Code points left out while it was on its way are looked for again, and every text
    // is shaped anew.
    for (auto& known : _faceOf) std::erase_if(known, [](const auto& entry) { return entry.second == NO_FACE; });
    _widths.clear();
    ++_facesVersion;
}

void FontCache::PrepareShaping(TTF_Font* font, bool rtl, uint32_t script) {
    if (!font) return;
    TTF_SetFontDirection(font, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    // The tag packs four ASCII letters, first letter in the high byte: 0x41726162 becomes "Arab".
    if (script) {
        char tag[5] = {static_cast<char>(script >> 24), static_cast<char>(script >> 16), static_cast<char>(script >> 8),
                       static_cast<char>(script), 0};
        TTF_SetFontScriptName(font, tag);
    } else {
        // The font is shared and keeps its last script, so a run without one sets the code for
        // common script instead of inheriting the previous run's.
        TTF_SetFontScriptName(font, "Zyyy");
    }
}

// A strike 128 high asked for at 20 pixels gives 20 * 1.17 / 128, about 0.18. Heights up to twice
// the asked size are left alone, as is a face that cannot be opened.
float FontCache::Scale(int face, bool bold, int pixels) {
    TTF_Font* font = Get(face, bold, pixels);
    if (!font) return 1;
    int h = TTF_FontHeight(font);
    // A scalable face answers near the asked size; a bitmap strike answers its own.
    if (h > pixels * 2) return static_cast<float>(pixels) * 1.17f / static_cast<float>(h);
    return 1;
}

float FontCache::Measure(const std::string& utf8, float size, bool bold, int face, bool rtl, uint32_t script) {
    if (utf8.empty()) return 0;
    // Fonts open at whole pixels, so a size of 13.4 is measured at 13 and the width multiplied by
    // 13.4 / 13. Nearby sizes thus share one cached width.
    int px = std::max(1, static_cast<int>(std::lround(size)));
    // Shaping is the cost of layout: a label's runs are measured once per size.
    std::string key = fmt::format("{}{}{}:{}:{}:", face, bold ? 'b' : 'n', rtl ? 'r' : 'l', script, px);
    // The text goes last, so digits or colons in it cannot be mistaken for the fields before it.
    key += utf8;
    if (auto it = _widths.find(key); it != _widths.end()) return it->second * size / static_cast<float>(px);
    TTF_Font* font = Get(face, bold, px);
    int w = 0, h = 0;
    if (font) PrepareShaping(font, rtl, script);
    // The estimate counts bytes, not characters, and is not cached, so a later call tries the font
    // again.
    if (!font || TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) return 0.55f * size * static_cast<float>(utf8.size());
    float pixels = static_cast<float>(w) * Scale(face, bold, px);
    // The whole cache is dropped when it grows too large; widths still in use are simply measured
    // again.
    if (_widths.size() > 50000) _widths.clear();
    _widths.emplace(std::move(key), pixels);
    return pixels * size / static_cast<float>(px);
}

}  // namespace engine::ui
