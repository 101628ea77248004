/*
 * Downloads a fallback font when the font chain asks for it. The callback given to FontCache
 * begins a unit of work on the queue and starts a browser fetch. The promise chain writes the
 * bytes to the page's file system and calls back into C++, which passes the result to FontCache
 * and ends the unit. Success and failure return through that same function, so a failed download
 * ends its work too.
 */
#include "engine/ui/browser/FontFetch.h"

#include <emscripten.h>

#include <filesystem>
#include <string>

#include "engine/async/MainThreadQueue.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/ui/FontCache.h"

// Fetches fonts/FILE into PATH, then answers through BlockshelfFontLanded.
EM_JS(void, BlockshelfFetchFont, (const char* file, const char* into), {
    const name = UTF8ToString(file);
    const path = UTF8ToString(into);
    const landed = function(at, error) {
        // An empty path tells C++ that the fetch failed. ccall's 'string' arguments are valid only
        // during the call.
        Module.ccall('BlockshelfFontLanded', null, [ 'string', 'string', 'string' ], [ name, at, error ]);
    };
    fetch('fonts/' + encodeURIComponent(name))
        .then(function(response) {
            // fetch also resolves for statuses such as 404, whose error page would otherwise be
            // written as a font.
            if (!response.ok) throw new Error('HTTP status ' + response.status);
            return response.arrayBuffer();
        })
        .then(function(bytes) {
            FS.writeFile(path, new Uint8Array(bytes));
            landed(path, '');
        })
        .catch(function(e) { landed('', String(e && e.message ? e.message : e)); });
});

namespace {

engine::MainThreadQueue* g_queue = nullptr;

std::string Folder() { return engine::ui::FontCache::FontFolder() + "/later"; }

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void BlockshelfFontLanded(const char* file, const char* path, const char* error) {
    engine::ui::FontCache::Instance().FaceLanded(file, path, error);
    if (g_queue) g_queue->EndWork();
}

namespace engine::ui {

void InstallFontFetch(MainThreadQueue& queue) {
    const std::string list = FontCache::FontFolder() + "/fallback.txt";
    if (!Files::Exists(list)) {
        Log::Warning("No list of fonts for other scripts ({}): only the first screen's fonts", list);
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(Folder(), ec);
    g_queue = &queue;
    FontCache::Instance().SetOnDemandFaces(FallbackFaces::Parse(Files::ReadAllText(list)), [](const std::string& file) {
        // Begun before the fetch starts, so the queue counts the download from the outset.
        g_queue->BeginWork();
        BlockshelfFetchFont(file.c_str(), (Folder() + "/" + file).c_str());
    });
}

}  // namespace engine::ui
