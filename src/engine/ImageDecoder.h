// Decodes PNG, JPEG, GIF, BMP and the other formats stb_image reads into an 8-bit RGBA texture of the
// picture's own size. Pictures wider or taller than the limit are refused before any pixel is decoded.
#pragma once

#include <string>
#include <string_view>

#include "engine/Sprite.h"

namespace fw {

struct ImageLimits {
    int maxWidth = 4096;
    int maxHeight = 4096;
};

// False with `error` set when the bytes are no picture it can read or the picture is over the limits;
// `out` is then left as it was.
bool DecodeImage(std::string_view bytes, Texture& out, std::string& error, const ImageLimits& limits = {});

}  // namespace fw
