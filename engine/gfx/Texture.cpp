/*
 * Holds a picture's pixels in CPU memory and reads, edits, compresses, encodes and decodes them.
 * Reads of single pixels go through ReadPixel, which takes uncompressed formats from _data and
 * compressed ones from the RGBA copy that DrawingPixels builds on demand. Methods that replace or
 * edit _data finish with Changed, which raises the version and drops that copy, so it cannot
 * outlive the bytes it was made from. Editing pixels needs an uncompressed format; raw loading,
 * Reinitialize and DecodeImage work on any.
 */
#include "engine/gfx/Texture.h"

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "engine/core/Log.h"
#include "engine/gfx/Etc2Decoder.h"
#include "engine/gfx/JpegCodec.h"
#include "engine/gfx/PngCodec.h"
#include "engine/gfx/TextureRegistry.h"

namespace engine {

namespace {

// Rounds to the nearest step instead of truncating: 0.5 gives 127.5 and so 128. A byte sent
// through ToFloat and back comes out unchanged.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }
float ToFloat(uint8_t v) { return v / 255.0f; }

// Needs size of at least 1. With size 4, Repeat maps 5 to 1 and -1 to 3, while Clamp maps them to
// 3 and 0. C++ % keeps the sign of v, hence the correction for a negative remainder.
int WrapCoord(int v, int size, WrapMode mode) {
    if (mode == WrapMode::Clamp) return std::clamp(v, 0, size - 1);
    int m = v % size;
    return m < 0 ? m + size : m;
}

// Pixels above this many are compressed on all cores; smaller ones do not pay for threads.
constexpr size_t PARALLEL_COMPRESS_PIXELS = 256 * 1024;

}  // namespace

// Does no check of its own: _data is sized from w and h in the initialiser list, so Create has to
// call CheckSize before it gets here.
Texture::Texture(int w, int h, TextureFormat format)
    : _width(w), _height(h), _format(format), _data(TextureDataSize(w, h, format), 0) {}

// At the upper limit a texture has 16384 x 16384 = 2^28 pixels, which is 1 GiB as RGBA32.
void Texture::CheckSize(int w, int h) {
    if (w < 1 || h < 1 || w > MAX_SIDE || h > MAX_SIDE)
        throw std::invalid_argument("texture size " + std::to_string(w) + " x " + std::to_string(h) + " is not supported");
}

// The registry takes ownership and the Ref is only a handle to the raw pointer it returns. Plain
// new is used because std::make_unique cannot reach the private constructor.
Ref<Texture> Texture::Create(int w, int h, TextureFormat format) {
    CheckSize(w, h);
    return Ref<Texture>(TextureRegistry::Instance().Add(std::unique_ptr<Texture>(new Texture(w, h, format))));
}

void Texture::Destroy(Ref<Texture> texture) {
    if (Texture* t = texture.Get()) TextureRegistry::Instance().Remove(t);
}

// Call it after the new contents are in place. References handed out by DrawingPixels must not be
// used past this point.
void Texture::Changed() {
    ++_version;
    _drawingValid = false;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity, which
    // HeldBytes counts.
    std::vector<uint8_t>().swap(_drawing);
}

// Callers run this before their first write, so a refused operation leaves the texture as it was.
void Texture::RequireUncompressed(const char* what) const {
    if (IsCompressed(_format)) throw TextureError(std::string(what) + ": the texture is compressed (" + std::string(FormatName(_format)) + ")");
}

// Does no bounds check; callers pass coordinates already wrapped or tested. In a texture 100 wide,
// pixel (3, 2) has index 203 and starts at byte 812 as RGBA32. RGB24 reads as fully opaque.
Color32 Texture::ReadPixel(int x, int y) const {
    const size_t i = static_cast<size_t>(y) * _width + x;
    switch (_format) {
        case TextureFormat::RGBA32: return {_data[i * 4], _data[i * 4 + 1], _data[i * 4 + 2], _data[i * 4 + 3]};
        case TextureFormat::RGB24: return {_data[i * 3], _data[i * 3 + 1], _data[i * 3 + 2], 255};
        // The first read of a compressed texture decodes the whole picture; later reads use the
        // cached copy.
        default: {
            const auto& d = DrawingPixels();
            return {d[i * 4], d[i * 4 + 1], d[i * 4 + 2], d[i * 4 + 3]};
        }
    }
}

// Leaves Changed to the caller, so a block write pays for it once. Compressed formats must be
// ruled out beforehand, since everything but RGBA32 is written as three bytes, dropping alpha.
void Texture::WritePixel(int x, int y, Color32 c) {
    const size_t i = static_cast<size_t>(y) * _width + x;
    if (_format == TextureFormat::RGBA32) {
        // Relies on Color32 being four bytes in the order r, g, b, a.
        std::memcpy(&_data[i * 4], &c, 4);
    } else {
        _data[i * 3] = c.r; _data[i * 3 + 1] = c.g; _data[i * 3 + 2] = c.b;
    }
}

Color Texture::GetPixel(int x, int y) const {
    Color32 c = ReadPixel(WrapCoord(x, _width, _wrap), WrapCoord(y, _height, _wrap));
    return {ToFloat(c.r), ToFloat(c.g), ToFloat(c.b), ToFloat(c.a)};
}

// Each call inside the texture raises the version and drops the drawing copy, so SetPixels32 is
// cheaper for many pixels. Coordinates are not wrapped as in GetPixel.
void Texture::SetPixel(int x, int y, Color color) {
    RequireUncompressed("SetPixel");
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    WritePixel(x, y, {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)});
    Changed();
}

std::vector<Color32> Texture::GetPixels32() const { return GetPixels32(0, 0, _width, _height); }

void Texture::SetPixels32(const std::vector<Color32>& pixels) { SetPixels32(0, 0, _width, _height, pixels); }

std::vector<Color32> Texture::GetPixels32(int x, int y, int w, int h) const {
    // A block with a zero side passes, even at the far edge where x equals _width, and yields an
    // empty vector.
    if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > _width || y + h > _height)
        throw TextureError("GetPixels32: the block is not inside the texture");
    std::vector<Color32> out(static_cast<size_t>(w) * h);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) out[static_cast<size_t>(row) * w + col] = ReadPixel(x + col, y + row);
    return out;
}

void Texture::SetPixels32(int x, int y, int w, int h, const std::vector<Color32>& pixels) {
    RequireUncompressed("SetPixels32");
    if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > _width || y + h > _height)
        throw TextureError("SetPixels32: the block is not inside the texture");
    // The count must match exactly; a longer array is refused as well as a shorter one.
    if (pixels.size() != static_cast<size_t>(w) * h)
        throw TextureError("SetPixels32: " + std::to_string(pixels.size()) + " pixels for a block of " + std::to_string(w) + " x " + std::to_string(h));
    // The w > 0 test matters because an empty block comes with an empty pixels vector, where
    // taking the address of element 0 would be out of range.
    if (_format == TextureFormat::RGBA32 && w > 0) {
        // Rows are contiguous in both: a block (a brush stamp, a whole rendered view) is
        // one copy per row.
        for (int row = 0; row < h; ++row)
            std::memcpy(&_data[(static_cast<size_t>(y + row) * _width + x) * 4], &pixels[static_cast<size_t>(row) * w], static_cast<size_t>(w) * 4);
    } else {
        // Reached for RGB24, where each pixel shrinks from four bytes to three, and for zero-width
        // blocks, where the inner loop does nothing.
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col) WritePixel(x + col, y + row, pixels[static_cast<size_t>(row) * w + col]);
    }
    Changed();
}

void Texture::Apply() { Changed(); }

void Texture::LoadRawTextureData(const uint8_t* data, size_t size) {
    const size_t need = TextureDataSize(_width, _height, _format);
    if (size < need)
        throw TextureError("LoadRawTextureData: not enough data (" + std::to_string(size) + " bytes for " + std::to_string(need) + ")");
    // Size and format stay as they are, so the bytes must already be in this texture's format with
    // the bottom row first.
    _data.assign(data, data + need);
    Changed();
}

void Texture::Reinitialize(int w, int h) { Reinitialize(w, h, _format); }

void Texture::Reinitialize(int w, int h, TextureFormat format) {
    // Checked before any member is touched, so a bad size throws and leaves the texture intact.
    CheckSize(w, h);
    _width = w;
    _height = h;
    _format = format;
    _data.assign(TextureDataSize(w, h, format), 0);
    // assign keeps the old capacity when the texture gets smaller, and HeldBytes, which counts
    // _data by size, would not show the surplus.
    _data.shrink_to_fit();
    Changed();
}

void Texture::CropLowerLeft(int w, int h) {
    RequireUncompressed("CropLowerLeft");
    if (w == _width && h == _height) return;
    // Copied out first because Reinitialize clears the contents. A larger or negative size throws
    // here and a zero side throws in Reinitialize's size check, both before anything changes.
    std::vector<Color32> kept = GetPixels32(0, 0, w, h);
    Reinitialize(w, h);
    SetPixels32(kept);
}

void Texture::Compress(Etc2Effort effort) {
    if (IsCompressed(_format)) return;
    if (_width % 4 || _height % 4)
        throw TextureError("Compress: " + std::to_string(_width) + " x " + std::to_string(_height) + " is not a multiple of 4");
    const bool alpha = _format == TextureFormat::RGBA32;
    // Refers to _data itself for RGBA32 and to the cached copy for RGB24, so it must not be read
    // once _data is replaced or Changed has run.
    const std::vector<uint8_t>& rgba = DrawingPixels();
    Etc2EncodeOptions options;
    options.Effort = effort;
    // 0 asks for all cores. A 512 x 512 texture has 262144 pixels and just reaches the limit; 508
    // x 512 stays on one thread.
    options.Threads = static_cast<size_t>(_width) * _height >= PARALLEL_COMPRESS_PIXELS ? 0 : 1;
    // Encoded into a separate buffer, so an exception from the encoder leaves pixels and format
    // untouched.
    std::vector<uint8_t> payload = Etc2Encoder::Encode(rgba.data(), _width, _height, alpha, options);
    _format = alpha ? TextureFormat::ETC2_RGBA8 : TextureFormat::ETC2_RGB;
    _data = std::move(payload);
    Changed();
}

std::vector<uint8_t> Texture::EncodeToPng() const {
    RequireUncompressed("EncodeToPng");
    const int channels = _format == TextureFormat::RGBA32 ? 4 : 3;
    const size_t stride = static_cast<size_t>(_width) * channels;
    std::vector<uint8_t> flipped(_data.size());
    // Textures store the bottom row first and PNG the top one, so with height 3 row 0 goes to row
    // 2.
    for (int y = 0; y < _height; ++y)
        std::memcpy(&flipped[(_height - 1 - y) * stride], &_data[y * stride], stride);
    return PngCodec::Encode(flipped.data(), _width, _height, channels);
}

bool Texture::DecodeImage(Texture& texture, const std::vector<uint8_t>& bytes, std::string* error) {
    return DecodeImage(texture, bytes.data(), bytes.size(), error);
}

// The leading bytes choose the decoder, not a file name. The texture is written only after
// decoding has succeeded, which keeps it unchanged on failure.
bool Texture::DecodeImage(Texture& texture, const uint8_t* data, size_t size, std::string* error) {
    DecodeResult r;
    if (PngCodec::LooksLikePng(data, size)) r = PngCodec::Decode(data, size);
    else if (JpegCodec::LooksLikeJpeg(data, size)) r = JpegCodec::Decode(data, size);
    else r.Error = "neither a PNG nor a JPEG file";
    if (!r.Ok) {
        Log::Warning("Image decode failed: {}", r.Error);
        if (error) *error = r.Error;
        return false;
    }
    const DecodedImage& img = r.Image;
    texture._width = img.Width;
    texture._height = img.Height;
    texture._format = img.Channels == 4 ? TextureFormat::RGBA32 : TextureFormat::RGB24;
    // Pictures come top row first; textures keep the bottom row first.
    const size_t stride = static_cast<size_t>(img.Width) * img.Channels;
    texture._data.resize(img.Pixels.size());
    // Releases the spare capacity left when the new picture is smaller than the old contents.
    texture._data.shrink_to_fit();
    for (int y = 0; y < img.Height; ++y)
        std::memcpy(&texture._data[(img.Height - 1 - y) * stride], &img.Pixels[y * stride], stride);
    texture.Changed();
    return true;
}

void Texture::DropAlpha() {
    if (_format != TextureFormat::RGBA32) return;
    const size_t n = static_cast<size_t>(_width) * _height;
    std::vector<uint8_t> rgb(n * 3);
    // Alpha is discarded, not blended in: pixel 1 moves from bytes 4-6 to bytes 3-5 with its
    // colour unchanged.
    for (size_t i = 0; i < n; ++i) std::memcpy(&rgb[i * 3], &_data[i * 4], 3);
    _data = std::move(rgb);
    _format = TextureFormat::RGB24;
    Changed();
}

// The reference stays good until the next change or the texture's end. RGBA32 never fills
// _drawing, so such textures hold their pixels once.
const std::vector<uint8_t>& Texture::DrawingPixels() const {
    if (_format == TextureFormat::RGBA32) return _data;
    if (_drawingValid) return _drawing;
    const size_t n = static_cast<size_t>(_width) * _height;
    if (_format == TextureFormat::RGB24) {
        _drawing.resize(n * 4);
        for (size_t i = 0; i < n; ++i) {
            std::memcpy(&_drawing[i * 4], &_data[i * 3], 3);
            _drawing[i * 4 + 3] = 255;
        }
    } else {
        Etc2Decoder::DecodeImage(_data.data(), _data.size(), _width, _height, _format == TextureFormat::ETC2_RGBA8, _drawing);
    }
    // Set only after the conversion is complete; if that throws, the next call converts again.
    _drawingValid = true;
    return _drawing;
}

}  // namespace engine
