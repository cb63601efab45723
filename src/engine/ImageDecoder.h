// Decodes a PNG or JPEG picture into an 8-bit RGBA texture of the picture's own size. Pictures come from
// the network, so only those two signatures are read (the decoder is built with no other format), and
// the size in the header is checked against the limits before any pixel is decoded.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Async.h"
#include "engine/Sprite.h"

namespace fw {

class Engine;

struct ImageLimits {
    int maxWidth = 4096;
    int maxHeight = 4096;
    long long maxPixels = 4LL * 1024 * 1024;  // 16 MB of RGBA
};

// False with `error` set when the bytes are no picture it can read or the picture is over the limits;
// `out` is then left as it was.
bool DecodeImage(std::string_view bytes, Texture& out, std::string& error, const ImageLimits& limits = {});

struct DecodedImage {
    std::shared_ptr<Texture> texture;  // null when the picture was refused
    std::string error;
};

// DecodeImage on a worker thread, so a large picture never stalls a frame. The result completes on the
// main thread from a draw hook of `engine`, in a frame after the call (never inside it).
Async<DecodedImage> DecodeImageAsync(Engine& engine, std::string bytes, const ImageLimits& limits = {});

// Decodes started and not yet delivered (for tests that wait for them).
int DecodesInFlight();

}  // namespace fw
