/*
 * Checks that the buffer holds at least width × height × 4 bytes, encodes it as a four-channel PNG
 * and hands the bytes to the file writer.
 */
#include "engine/ui/PngWriter.h"

#include <stdexcept>

#include "engine/gfx/PngCodec.h"
#include "engine/io/Files.h"

namespace engine::ui {

void PngWriter::WriteRgba(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4)
        throw std::runtime_error("no pixels to write");
    const std::vector<uint8_t> png = PngCodec::Encode(rgba.data(), width, height, 4);
    Files::WriteAllBytes(file, png);
}

}  // namespace engine::ui
