#include "engine/ImageDecoder.h"

#include <stb_image.h>

#include <climits>
#include <cstdint>
#include <cstring>

namespace fw {

bool DecodeImage(std::string_view bytes, Texture& out, std::string& error, const ImageLimits& limits) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = bytes.empty() ? "empty picture" : "picture too large";
        return false;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        error = std::string("not a picture: ") + stbi_failure_reason();
        return false;
    }
    if (width <= 0 || height <= 0 || width > limits.maxWidth || height > limits.maxHeight) {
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
