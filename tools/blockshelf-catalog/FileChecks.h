#pragma once
// Checks of the files a catalog names, as the app will use them: ready textures, pictures
// the app converts, skins, pack archives and their manifests.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/blockshelf-catalog/Finding.h"

namespace catalog_tool {

struct FileLimits {
    uint64_t MaxJsonBytes = 64ull << 20;   // http.max_json_bytes
    uint64_t MaxFileBytes = 512ull << 20;  // http.max_file_bytes
    uint64_t MaxImageBytes = 32ull << 20;  // http.max_image_bytes
};

enum class FileKind {
    Texture,    // a ready-texture file (icons and detail images)
    Wallpaper,  // PNG or JPEG the app compresses itself, after the crop to multiples of 4
    Skin,       // a PNG player skin
    Pack,       // .mcpack / .mcworld (manifest at the root) or .mcaddon (packs inside)
    Picture,    // any PNG or JPEG shown as it is
    Json,       // a JSON document (entity files)
};

/// A finding without file and item; the caller fills those in.
struct FileProblem {
    std::string Rule;
    Severity Level;
    std::string Message;
};

class FileChecks {
public:
    static std::vector<FileProblem> Check(const std::filesystem::path& file, FileKind kind, const FileLimits& limits);
};

}  // namespace catalog_tool
