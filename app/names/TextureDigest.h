#pragma once
// A texture's pixels as a SHA-256 hex digest, for the automation probe: RGBA8, top row
// first (the order of the PNG the pixels came from). Throws std::runtime_error when the
// digest cannot be computed.
#include <string>

namespace engine {
class Texture;
}

namespace app {

std::string TextureSha256(const engine::Texture& texture);
/// The same digest over RGBA8 pixels given top row first.
std::string PixelsSha256(const unsigned char* pixels, size_t size);

}  // namespace app
