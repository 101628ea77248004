/*
 * Turns JPEG bytes into tightly packed RGB8 rows through libjpeg. Decode checks the signature,
 * then hands a state object to DecodeInto, which runs the library calls in their required order.
 * Errors and warnings leave the library by longjmp, land back in DecodeInto and come out as a
 * false return with a message in the state.
 */
#include "engine/gfx/JpegCodec.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

#include "engine/gfx/ImageLimits.h"

namespace engine {

namespace {

// Base must stay the first member: libjpeg only knows a pointer to it, and OnError casts that
// pointer back to the whole struct.
struct ErrorManager {
    jpeg_error_mgr Base;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr info) {
    auto* err = reinterpret_cast<ErrorManager*>(info->err);
    err->Base.format_message(info, err->Message);
    std::longjmp(err->Jump, 1);
}

// Corrupt-data warnings (a truncated stream, bad Huffman codes) end the decode too:
// libjpeg would otherwise fill the rest of the picture with grey and report success.
void OnMessage(j_common_ptr info, int level) {
    // Negative levels are warnings; zero and above are trace messages, which are dropped.
    if (level < 0) OnError(info);
}

// Everything that must survive the longjmp lives here, outside the setjmp frame's locals.
struct JpegState {
    jpeg_decompress_struct Info{};
    ErrorManager Err{};
    bool Created = false;
    ~JpegState() {
        if (Created) jpeg_destroy_decompress(&Info);
    }
};

bool DecodeInto(JpegState& s, const uint8_t* data, size_t size, DecodeResult& r) {
    s.Info.err = jpeg_std_error(&s.Err.Base);
    s.Err.Base.error_exit = OnError;
    s.Err.Base.emit_message = OnMessage;
    s.Err.Message[0] = 0;
    if (setjmp(s.Err.Jump)) return false;
    jpeg_create_decompress(&s.Info);
    // Set only once creation has returned, so the destructor never destroys a decompressor that
    // failed to be created.
    s.Created = true;
    s.Info.mem->max_memory_to_use = 512l << 20;
    jpeg_mem_src(&s.Info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&s.Info, TRUE);
    // Checked from the header alone, before the pixel buffer is sized.
    if (!ImageSizeAllowed(s.Info.image_width, s.Info.image_height)) {
        std::snprintf(s.Err.Message, sizeof s.Err.Message, "picture of %u x %u is too large", s.Info.image_width,
                      s.Info.image_height);
        return false;
    }
    s.Info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&s.Info);
    if (s.Info.output_components != 3) {
        std::snprintf(s.Err.Message, sizeof s.Err.Message, "unsupported colour layout");
        return false;
    }
    const size_t stride = static_cast<size_t>(s.Info.output_width) * 3;
    r.Image.Pixels.resize(stride * s.Info.output_height);
    // The library advances output_scanline by the rows it delivered, which both ends the loop and
    // places the next row.
    while (s.Info.output_scanline < s.Info.output_height) {
        JSAMPROW row = r.Image.Pixels.data() + stride * s.Info.output_scanline;
        jpeg_read_scanlines(&s.Info, &row, 1);
    }
    jpeg_finish_decompress(&s.Info);
    r.Image.Width = static_cast<int>(s.Info.output_width);
    r.Image.Height = static_cast<int>(s.Info.output_height);
    r.Image.Channels = 3;
    return true;
}

}  // namespace

bool JpegCodec::LooksLikeJpeg(const uint8_t* data, size_t size) {
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

DecodeResult JpegCodec::Decode(const uint8_t* data, size_t size) {
    DecodeResult r;
    if (!LooksLikeJpeg(data, size)) {
        r.Error = "not a JPEG file";
        return r;
    }
    JpegState state;
    if (!DecodeInto(state, data, size, r)) {
        // Drops rows already decoded before the failure, so the caller gets an error and no
        // partial picture.
        r = DecodeResult{};
        r.Error = std::string("JPEG: ") + (state.Err.Message[0] ? state.Err.Message : "undecodable data");
        return r;
    }
    r.Ok = true;
    return r;
}

}  // namespace engine
