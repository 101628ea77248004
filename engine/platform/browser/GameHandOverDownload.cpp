// The browser's hand-over to the game: the pack file becomes a download, which the
// phone's browser opens with the game. The outcome is known at once: the browser took
// the file, or it could not be read.
#include <filesystem>

#include "engine/io/Files.h"
#include "engine/platform/GameHandOver.h"
#include "engine/platform/browser/BrowserDownload.h"

namespace engine {

std::string GameHandOver::RecordedOpener() const { return "download"; }

Task<HandOverOutcome> GameHandOver::Launch(const std::string& path, size_t index) {
    Bytes bytes;
    try {
        bytes = Files::ReadAllBytes(path);
    } catch (const std::exception& e) {
        return Settled(index, {HandOverFailure::NotStarted, std::string("the pack could not be read: ") + e.what()});
    }
    BrowserDownload::Offer(std::filesystem::path(path).filename().string(), bytes);
    (*_records)[index].Launched = true;
    return Settled(index, {});
}

}  // namespace engine
