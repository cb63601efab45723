// Any bytes a banner download might bring: the decoder must refuse or decode them without crashing or
// reading out of bounds, and a decoded picture must be within the limits with its full pixel buffer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/ImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Small limits keep each run fast; the checks before decoding are the same at any size.
    const fw::ImageLimits limits{512, 512, 64 * 1024};
    fw::Texture t;
    std::string error;
    const bool ok = fw::DecodeImage(bytes, t, error, limits);
    if (ok != error.empty()) std::abort();
    if (!ok) return 0;
    if (t.width <= 0 || t.height <= 0 || t.width > limits.maxWidth || t.height > limits.maxHeight ||
        static_cast<long long>(t.width) * t.height > limits.maxPixels ||
        t.rgba.size() != static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4)
        std::abort();
    return 0;
}
