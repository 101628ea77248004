#pragma once
// Offers bytes to the browser as a download: a phone's browser then opens a pack with
// the game, and a picture lands among the user's downloads or photos.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct DownloadRecord {
    std::string FileName;
    std::string MimeType;
    size_t Size = 0;
};

class BrowserDownload {
public:
    /// The download's media type, by the file's extension.
    static std::string MimeTypeOf(std::string_view fileName);
    /// Starts the download of `bytes` under `fileName` (a plain name) and records it.
    static void Offer(std::string_view fileName, const std::vector<uint8_t>& bytes);
    /// Every download offered in this run, oldest first.
    static const std::vector<DownloadRecord>& Records();
};

}  // namespace engine
