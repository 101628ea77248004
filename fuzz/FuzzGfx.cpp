// Fuzzes what reads outside bytes: the ready-texture reader (and the ETC2 decode behind
// drawing it), and the PNG / JPEG decoders. The first byte picks the target.
#include <cstddef>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/gfx/ReadyTextureFile.h"
#include "engine/gfx/Texture.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (Log::SetQuiet(true), true);
    (void)quiet;
    if (size < 1) return 0;
    const uint8_t target = data[0] % 2;
    ++data;
    --size;
    if (target == 0) {
        ReadyTextureLoad load = ReadyTextureFile::Read(data, size);
        if (load.texture) {
            load.texture->DrawingPixels();
            Texture::Destroy(load.texture);
        }
    } else {
        Ref<Texture> t = Texture::Create(1, 1, TextureFormat::RGBA32);
        if (Texture::DecodeImage(*t, data, size) && t->Width() % 4 == 0 && t->Height() % 4 == 0 &&
            static_cast<size_t>(t->Width()) * t->Height() <= 1 << 16)
            t->Compress();
        Texture::Destroy(t);
    }
    return 0;
}
