// Writes the image decoder's seed corpus: small PNGs and JPEGs of each channel layout, made here.
//   g++ -std=c++20 -I/usr/include/stb fuzz/make_image_seeds.cpp -lstb -o /tmp/seeds && /tmp/seeds
//   fuzz/corpus/image_decoder
#include <stb_image_write.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string dir = argv[1];
    for (int channels = 1; channels <= 4; ++channels) {
        const int w = 3 + channels, h = 2 + channels;
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w * h * channels));
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 37);
        std::string png, jpg;
        stbi_write_png_to_func(Append, &png, w, h, channels, pixels.data(), w * channels);
        stbi_write_jpg_to_func(Append, &jpg, w, h, channels, pixels.data(), 60);
        std::ofstream(dir + "/png" + std::to_string(channels), std::ios::binary) << png;
        std::ofstream(dir + "/jpg" + std::to_string(channels), std::ios::binary) << jpg;
    }
    return 0;
}
