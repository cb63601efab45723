#include "engine/ImageDecoder.h"

// A private copy of the decoder with PNG and JPEG alone: the system library has every format enabled,
// and the others (PNM, PSD, PIC, GIF, HDR...) are more attack surface than a banner needs.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb_image.h>

#include <climits>
#include <cstdint>
#include <cstring>

namespace fw {
namespace {

bool HasSignature(std::string_view bytes) {
    static constexpr char kPng[] = "\x89PNG\r\n\x1a\n";
    static constexpr char kJpeg[] = "\xff\xd8\xff";
    return bytes.substr(0, 8) == std::string_view(kPng, 8) || bytes.substr(0, 3) == std::string_view(kJpeg, 3);
}

}  // namespace

bool DecodeImage(std::string_view bytes, Texture& out, std::string& error, const ImageLimits& limits) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = bytes.empty() ? "empty picture" : "picture too large";
        return false;
    }
    if (!HasSignature(bytes)) {
        error = "not a picture: only PNG and JPEG are shown";
        return false;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        error = std::string("not a picture: ") + stbi_failure_reason();
        return false;
    }
    if (width <= 0 || height <= 0 || width > limits.maxWidth || height > limits.maxHeight ||
        static_cast<long long>(width) * height > limits.maxPixels) {
        error = "picture of " + std::to_string(width) + " x " + std::to_string(height) + " is over the limit";
        return false;
    }
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels) {
        error = std::string("picture not decoded: ") + stbi_failure_reason();
        return false;
    }
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    out.width = width;
    out.height = height;
    out.rgba.assign(pixels, pixels + size);
    stbi_image_free(pixels);
    return true;
}

}  // namespace fw
