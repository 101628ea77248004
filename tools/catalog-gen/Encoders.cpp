/*
 * Turns pictures into file bytes and packs named contents into zip archives. The picture functions
 * read RGBA pixels, four bytes each with the top row first, and return the result in memory, while
 * Zip writes its archive to disk. No state is kept between calls. Failures in Zip are thrown as
 * std::runtime_error.
 */
#include "Encoders.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include <jpeglib.h>
#include <zip.h>

#include "engine/gfx/Etc2Encoder.h"
#include "engine/gfx/PngCodec.h"
#include "engine/gfx/ReadyTextureFile.h"

namespace catalog_gen {

engine::UnclearedBytes Encoders::ReadyTexture(const Picture& picture) {
    // Textures keep the bottom row first (y = 0 at the bottom); pictures the top row.
    std::vector<uint8_t> rows(picture.Rgba.size());
    const size_t stride = size_t(picture.Width) * 4;
    // Row y is filled from row Height - 1 - y, so with three rows the order 0, 1, 2 is read as 2,
    // 1, 0.
    for (int y = 0; y < picture.Height; ++y)
        std::copy_n(picture.Rgba.data() + size_t(picture.Height - 1 - y) * stride, stride, rows.data() + size_t(y) * stride);
    return engine::ReadyTextureFile::Encode(rows.data(), picture.Width, picture.Height, false);
}

Bytes Encoders::Png(const Picture& picture) {
    return engine::PngCodec::Encode(picture.Rgba.data(), picture.Width, picture.Height, 4);
}

Bytes Encoders::Jpeg(const Picture& picture, int quality) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    // The error handler has to be in place before the compressor is created, since creating it can
    // already report through it.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates one and enlarges it as needed; freeing it is left to
    // the caller.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(picture.Width);
    cinfo.image_height = JDIMENSION(picture.Height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Depends on the input colour space set above, and resets the quality tables, so the quality
    // has to follow it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(size_t(picture.Width) * 3);
    // The library advances next_scanline with each row written, which is what ends the loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        const uint8_t* src = &picture.Rgba[size_t(cinfo.next_scanline) * picture.Width * 4];
        // Copies red, green and blue and drops the fourth byte, as JPEG has no alpha.
        for (int x = 0; x < picture.Width; ++x)
            for (int c = 0; c < 3; ++c) row[size_t(x) * 3 + c] = src[x * 4 + c];
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    // Buffer and size are final only after the finish call. The bytes are copied before free,
    // which destroying the compressor does not do for this buffer.
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    free(buffer);
    return out;
}

void Encoders::Zip(const std::filesystem::path& archive, const std::vector<std::pair<std::string, std::string>>& entries) {
    // A fixed time (2024-01-01 UTC) keeps the archive bytes the same from run to run.
    constexpr time_t FIXED_TIME = 1704067200;
    std::error_code ec;
    // ZIP_EXCL below refuses an existing file, so an older archive has to go first.
    std::filesystem::remove(archive, ec);
    std::filesystem::create_directories(archive.parent_path());
    int error = 0;
    zip_t* zip = zip_open(archive.string().c_str(), ZIP_CREATE | ZIP_EXCL, &error);
    if (!zip) throw std::runtime_error("cannot create " + archive.string());
    for (const auto& [name, content] : entries) {
        // The 0 means libzip neither copies nor frees the content. It is read when the archive is
        // closed, so the entries must stay alive until then.
        zip_source_t* source = zip_source_buffer(zip, content.data(), content.size(), 0);
        zip_int64_t index = source ? zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // A source belongs to the archive once it has been added; after a failed add it is
            // still ours to free.
            if (source) zip_source_free(source);
            zip_discard(zip);
            throw std::runtime_error("cannot add " + name + " to " + archive.string());
        }
        zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
        zip_file_set_mtime(zip, zip_uint64_t(index), FIXED_TIME, 0);
    }
    // The file is written here, not while adding. After a failure the handle stays open, and its
    // message must be read before the discard releases it.
    if (zip_close(zip) != 0) {
        std::string message = zip_strerror(zip);
        zip_discard(zip);
        throw std::runtime_error("cannot write " + archive.string() + ": " + message);
    }
}

}  // namespace catalog_gen
