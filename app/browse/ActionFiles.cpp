/*
 * Cuts display and file names out of storage paths by plain text search, without touching the file
 * system.
 */
#include "app/browse/ActionFiles.h"

namespace app {

std::string ActionFiles::FileNamePart(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ActionFiles::SkinPackName(const std::string& urlDownload) {
    static const std::string SOURCE = "skins/source/";
    const size_t source = urlDownload.find(SOURCE);
    if (source == std::string::npos) {
        std::string name = FileNamePart(urlDownload);
        const size_t dot = name.find_last_of('.');
        // A leading dot is kept, so a name like ".png" does not become empty.
        if (dot != std::string::npos && dot > 0) name.resize(dot);
        return name;
    }
    std::string name = urlDownload.substr(0, urlDownload.find(".png"));
    // "skins/source/a/b.png" is cut to "a/b", then to "b". A ".png" before the end of the prefix
    // gives an empty name.
    name = source + SOURCE.size() <= name.size() ? name.substr(source + SOURCE.size()) : std::string();
    return FileNamePart(name);
}

}  // namespace app
