// The browser's gallery: a saved picture is offered as a download, which a phone puts
// among its photos or downloads. The browser numbers a name that is taken itself.
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/Gallery.h"
#include "engine/platform/browser/BrowserDownload.h"

namespace engine {

std::filesystem::path Gallery::SaveImage(std::string_view album, std::string_view fileName,
                                         const std::vector<uint8_t>& bytes) {
    for (auto [what, name] : {std::pair{"album", album}, std::pair{"file name", fileName}}) {
        if (std::string problem = NameProblem(name); !problem.empty())
            throw std::invalid_argument(std::string("gallery ") + what + " cannot be used: " + problem);
    }
    BrowserDownload::Offer(fileName, bytes);
    std::filesystem::path target = _pictures / std::string(album) / std::string(fileName);
    _records.push_back({std::string(album), target});
    Log::Info("Saved {} to the gallery album {} as a download", std::string(fileName), std::string(album));
    return target;
}

}  // namespace engine
