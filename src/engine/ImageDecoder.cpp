/*
 * Turns PNG or JPEG bytes in memory into a texture of four bytes per pixel, RGBA. DecodeImage
 * checks the length and lets Sniff choose the decoder from the leading bytes. Each decoder reads
 * the header, puts the size through WithinLimits and only then allocates the pixels. The texture
 * is written after decoding has succeeded, so a failure sets the error text and leaves the texture
 * as it was.
 */
#include "engine/ImageDecoder.h"

// libpng and libjpeg-turbo: decoders built and fuzzed for hostile files, each reading its header (and so
// the picture's size) before it allocates for any pixel.
#include <jpeglib.h>
#include <png.h>

#include <climits>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace fw {
namespace {

enum class Format { None, Png, Jpeg };

Format Sniff(std::string_view bytes) {
    // substr clamps to the bytes there are, so an input shorter than the signature simply doesn't
    // match.
    if (bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) return Format::Png;
    if (bytes.substr(0, 3) == std::string_view("\xff\xd8\xff", 3)) return Format::Jpeg;
    return Format::None;
}

bool WithinLimits(long long width, long long height, const ImageLimits& limits, std::string& error) {
    // A size exactly at a limit passes. The product is taken in long long: 65536 x 65536 is
    // 4294967296, which 32 bits can't hold.
    if (width > 0 && height > 0 && width <= limits.maxWidth && height <= limits.maxHeight &&
        width * height <= limits.maxPixels)
        return true;
    error = "picture of " + std::to_string(width) + " x " + std::to_string(height) + " is over the limit";
    return false;
}

bool DecodePng(std::string_view bytes, Texture& out, std::string& error, const ImageLimits& limits) {
    png_image image{};
    // libpng refuses the image unless the version is set before the first call.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = std::string("not a picture: ") + image.message;
        return false;
    }
    if (!WithinLimits(image.width, image.height, limits, error)) {
        // Reading the header left decoder state behind that only finish_read or this call
        // releases.
        png_image_free(&image);
        return false;
    }
    // Must precede PNG_IMAGE_SIZE, which depends on the format: 100 x 50 pixels in RGBA make 20000
    // bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, the layout the buffer was sized for.
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        error = std::string("picture not decoded: ") + image.message;
        png_image_free(&image);
        return false;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba = std::move(rgba);
    return true;
}

// libjpeg reports a fatal error through error_exit, which must not return: it jumps back here.
struct JpegErrors {
    // Has to stay the first member: libjpeg knows only this part, and JpegFail casts its address
    // back to the whole struct.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void JpegFail(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Replaces the default handler, which prints messages to stderr.
void JpegQuiet(j_common_ptr) {}

bool DecodeJpeg(std::string_view bytes, Texture& out, std::string& error, const ImageLimits& limits) {
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    // jpeg_std_error fills in every default handler, so the two overrides must come after it.
    info.err = jpeg_std_error(&errors.mgr);
    errors.mgr.error_exit = JpegFail;
    errors.mgr.output_message = JpegQuiet;
    // The jump back skips no destructor: what it must free is made before it, and what changes after
    // it lives on the heap or is volatile.
    const auto rgba = std::make_unique<std::vector<std::uint8_t>>();
    volatile bool headerRead = false;
    // Armed before the first libjpeg call that can fail. It yields 0 here and 1 when JpegFail
    // jumps back, with the message already formatted.
    if (setjmp(errors.jump)) {
        error = std::string(headerRead ? "picture not decoded: " : "not a picture: ") + errors.message;
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    // The source only points at the bytes, so they must outlive the decoding.
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    headerRead = true;
    if (!WithinLimits(info.image_width, info.image_height, limits, error)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Goes between the two calls: reading the header sets a default colour space, and starting the
    // decompression fixes it. This libjpeg-turbo format fills the alpha byte with 255.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    const std::size_t stride = static_cast<std::size_t>(info.output_width) * 4;
    rgba->resize(stride * info.output_height);
    while (info.output_scanline < info.output_height) {
        // libjpeg advances output_scanline itself. With 3 pixels a row the stride is 12, so row 2
        // starts at byte 24.
        JSAMPROW row = rgba->data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    out.width = static_cast<int>(info.output_width);
    out.height = static_cast<int>(info.output_height);
    out.rgba = std::move(*rgba);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

bool DecodeImage(std::string_view bytes, Texture& out, std::string& error, const ImageLimits& limits) {
    // The upper bound keeps the length within unsigned long, which has only 32 bits on some
    // platforms.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = bytes.empty() ? "empty picture" : "picture too large";
        return false;
    }
    switch (Sniff(bytes)) {
        case Format::Png:
            return DecodePng(bytes, out, error, limits);
        case Format::Jpeg:
            return DecodeJpeg(bytes, out, error, limits);
        case Format::None:
            break;
    }
    error = "not a picture: only PNG and JPEG are shown";
    return false;
}

}  // namespace fw
