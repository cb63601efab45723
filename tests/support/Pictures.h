// Small encoded pictures for the tests.
#pragma once

#include <stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

namespace fw::testing {

// A PNG of `width` × `height` opaque pixels, each (x, y, 7).
inline std::string MakePng(int width, int height) {
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) rgb.insert(rgb.end(), {std::uint8_t(x), std::uint8_t(y), 7});
    std::string out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<char*>(data), size);
        },
        &out, width, height, 3, rgb.data(), width * 3);
    return out;
}

}  // namespace fw::testing
