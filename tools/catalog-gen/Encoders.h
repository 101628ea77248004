#pragma once
// Picture and archive encodings of the sample catalog's files. Every output is a
// function of its input only (fixed archive times), so runs repeat byte for byte.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Pictures.h"
#include "engine/gfx/UnclearedBytes.h"

namespace catalog_gen {

using Bytes = std::vector<uint8_t>;

class Encoders {
public:
    /// The ready-texture file: ETC2 RGB payload (alpha dropped, rows in texture order, bottom
    /// first, as the app's converter writes them) and the W, H trailer.
    static engine::UnclearedBytes ReadyTexture(const Picture& picture);
    static Bytes Png(const Picture& picture);
    static Bytes Jpeg(const Picture& picture, int quality);
    /// Writes a deflated ZIP archive of (entry name, content) pairs.
    static void Zip(const std::filesystem::path& archive, const std::vector<std::pair<std::string, std::string>>& entries);
};

}  // namespace catalog_gen
