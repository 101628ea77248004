#include "engine/platform/browser/BrowserDownload.h"

#include <emscripten.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

// A Blob behind an anchor with a download name; the object URL is kept a minute so a
// slow phone still reads it, then freed.
EM_JS(void, BlockshelfOfferDownload, (const char* name, const char* mime, const uint8_t* data, int size), {
    const blob = new Blob([HEAPU8.slice(data, data + size)], {type : UTF8ToString(mime)});
    const url = URL.createObjectURL(blob);
    const link = document.createElement('a');
    link.href = url;
    link.download = UTF8ToString(name);
    link.style.display = 'none';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
});

namespace engine {

namespace {
std::vector<DownloadRecord>& RecordList() {
    static std::vector<DownloadRecord> records;
    return records;
}
}  // namespace

std::string BrowserDownload::MimeTypeOf(std::string_view fileName) {
    std::string ext;
    if (auto dot = fileName.rfind('.'); dot != std::string_view::npos) ext = fileName.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == "png") return "image/png";
    if (ext == "jpg" || ext == "jpeg") return "image/jpeg";
    if (ext == "zip") return "application/zip";
    // The game registers itself for its pack types; a generic type lets the browser ask it.
    return "application/octet-stream";
}

void BrowserDownload::Offer(std::string_view fileName, const std::vector<uint8_t>& bytes) {
    const std::string name(fileName);
    const std::string mime = MimeTypeOf(fileName);
    BlockshelfOfferDownload(name.c_str(), mime.c_str(), bytes.data(), static_cast<int>(bytes.size()));
    RecordList().push_back({name, mime, bytes.size()});
    Log::Info("Offered {} ({} bytes) as a download", name, bytes.size());
}

const std::vector<DownloadRecord>& BrowserDownload::Records() { return RecordList(); }

}  // namespace engine
