// Decoded pictures and the sprites cut from them. Pixels are 8-bit RGBA, rows top to bottom.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace fw {

struct Texture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

struct Sprite {
    std::string name;
    std::shared_ptr<const Texture> texture;     // null for a named sprite the renderer resolves itself
    float x = 0, y = 0, width = 0, height = 0;  // rectangle in texture pixels
    Vec2 pivot{0.5f, 0.5f};                     // 0..1 within the rectangle
};

}  // namespace fw
