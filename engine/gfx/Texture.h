#pragma once
// A 2D texture: CPU pixel data in one of four formats, y = 0 the bottom row.
// Created and destroyed explicitly; the TextureRegistry owns it meanwhile.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Color32.h"
#include "engine/gfx/Etc2Encoder.h"
#include "engine/gfx/TextureError.h"
#include "engine/gfx/TextureFormat.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp };

class Texture : public Object {
public:
    static constexpr int MAX_SIDE = 16384;

    /// Throws std::invalid_argument for a side below 1 or above MAX_SIDE. Contents are zero.
    static Ref<Texture> Create(int w, int h, TextureFormat format);
    /// Frees the texture; every Ref to it reads as gone. A null or dead Ref is ignored.
    static void Destroy(Ref<Texture> texture);

    int Width() const { return _width; }
    int Height() const { return _height; }
    TextureFormat Format() const { return _format; }
    FilterMode Filter() const { return _filter; }
    void SetFilter(FilterMode mode) { _filter = mode; }
    WrapMode Wrap() const { return _wrap; }
    void SetWrap(WrapMode mode) { _wrap = mode; }

    /// Outside the texture, coordinates wrap or clamp by the wrap mode. Compressed
    /// textures are read through their decoded drawing copy.
    Color GetPixel(int x, int y) const;
    /// Uncompressed only (TextureError otherwise); outside the texture it does nothing.
    void SetPixel(int x, int y, Color color);

    std::vector<Color32> GetPixels32() const;
    /// The whole texture; the array must hold Width()*Height() pixels.
    void SetPixels32(const std::vector<Color32>& pixels);
    /// A block; one not fully inside is rejected as a whole (TextureError, nothing read/written).
    std::vector<Color32> GetPixels32(int x, int y, int w, int h) const;
    void SetPixels32(int x, int y, int w, int h, const std::vector<Color32>& pixels);

    /// Uploads the CPU copy (here: marks a new version for the renderer).
    void Apply();

    /// Copies the first TextureDataSize() bytes as the pixel data; extra bytes are
    /// ignored. Throws TextureError ("not enough data") when size is short.
    void LoadRawTextureData(const uint8_t* data, size_t size);
    const std::vector<uint8_t>& RawData() const { return _data; }

    /// New size (and format) with cleared contents. Throws like Create.
    void Reinitialize(int w, int h);
    void Reinitialize(int w, int h, TextureFormat format);
    /// Keeps the lower-left w x h pixels (uncompressed textures only).
    void CropLowerLeft(int w, int h);

    /// RGB24 -> ETC2_RGB, RGBA32 -> ETC2_RGBA8 in place; sides must be multiples of 4.
    /// A texture already compressed is left as it is.
    void Compress(Etc2Effort effort = Etc2Effort::Normal);
    /// Uncompressed only: RGBA32 -> RGBA PNG, RGB24 -> RGB PNG, top row first.
    std::vector<uint8_t> EncodeToPng() const;
    /// PNG -> RGBA32, JPEG -> RGB24, replacing size and contents. False (texture left
    /// unchanged, reason in error / the log) on undecodable data.
    [[nodiscard]] static bool DecodeImage(Texture& texture, const std::vector<uint8_t>& bytes, std::string* error = nullptr);
    [[nodiscard]] static bool DecodeImage(Texture& texture, const uint8_t* data, size_t size, std::string* error = nullptr);
    /// RGBA32 -> RGB24; other formats unchanged.
    void DropAlpha();

    /// RGBA8 pixels for the renderer, row 0 bottom. For RGBA32 this is the data itself;
    /// other formats are converted (ETC2 decoded) on first use and cached until the
    /// next change or the texture's end.
    const std::vector<uint8_t>& DrawingPixels() const;
    /// Bumped on every change of contents, size or format.
    uint64_t Version() const { return _version; }
    /// Pixel data plus the cached drawing copy.
    size_t HeldBytes() const { return _data.size() + _drawing.capacity(); }

private:
    friend class TextureRegistry;
    Texture(int w, int h, TextureFormat format);
    static void CheckSize(int w, int h);
    void Changed();
    void RequireUncompressed(const char* what) const;
    Color32 ReadPixel(int x, int y) const;  // inside, uncompressed or via the drawing copy
    void WritePixel(int x, int y, Color32 c);

    int _width;
    int _height;
    TextureFormat _format;
    FilterMode _filter = FilterMode::Bilinear;
    WrapMode _wrap = WrapMode::Repeat;
    std::vector<uint8_t> _data;
    mutable std::vector<uint8_t> _drawing;
    mutable bool _drawingValid = false;
    uint64_t _version = 1;
};

}  // namespace engine
