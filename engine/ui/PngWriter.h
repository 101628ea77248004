#pragma once
// Writes RGBA8 pixels (top row first) as a PNG file: the engine's PNG encoder, then the
// atomic file write, so a screenshot is never left half written under its name.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::ui {

class PngWriter {
public:
    /// Throws std::runtime_error when the file cannot be written.
    static void WriteRgba(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba);
};

}  // namespace engine::ui
