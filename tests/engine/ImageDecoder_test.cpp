/*
 * Feeds DecodeImage well-formed, damaged and unwanted pictures, and runs DecodeImageAsync through
 * an engine's frames. The inputs are made in memory, by MakePng and the stb writers, and some are
 * then patched byte by byte so that a header claims more than the data holds. A refusal must come
 * with an error text, and the synchronous call must leave the caller's texture as it was.
 */
#include "engine/ImageDecoder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/Engine.h"
#include "support/Pictures.h"

namespace fw {
namespace {

TEST(ImageDecoderTest, APictureTakesItsOwnSizeInRgba) {
    Texture t;
    std::string error;
    ASSERT_TRUE(DecodeImage(testing::MakePng(5, 3), t, error)) << error;
    EXPECT_EQ(t.width, 5);
    EXPECT_EQ(t.height, 3);
    ASSERT_EQ(t.rgba.size(), 5u * 3 * 4);
    // Row 2 of 5 pixels plus column 4 is pixel 14, so its four bytes start at 56 of 60.
    const std::size_t last = (2 * 5 + 4) * 4;  // pixel (4, 2), rows from the top
    EXPECT_EQ((std::vector<int>{t.rgba[last], t.rgba[last + 1], t.rgba[last + 2], t.rgba[last + 3]}),
              (std::vector<int>{4, 2, 7, 255}));
}

TEST(ImageDecoderTest, BadOrOversizedPicturesAreRefusedAndLeaveTheTextureAlone) {
    std::string png = testing::MakePng(4, 4);
    struct Case {
        std::string name;
        std::string bytes;
        // With limits of 8 by 8, the pictures of 9 are one pixel over in one direction only.
        ImageLimits limits;
    } cases[] = {
        {"empty", "", {}},
        {"garbage", "not a picture at all", {}},
        {"truncated", png.substr(0, png.size() / 2), {}},
        {"too wide", testing::MakePng(9, 1), {8, 8}},
        {"too tall", testing::MakePng(1, 9), {8, 8}},
    };
    for (const Case& c : cases) {
        // A 2 by 2 texture of ones, 16 bytes, gives the refused decode something to damage; an
        // empty one could not show it.
        Texture t{2, 2, std::vector<std::uint8_t>(16, 1)};
        std::string error;
        EXPECT_FALSE(DecodeImage(c.bytes, t, error, c.limits)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_EQ(t.width, 2) << c.name;
        EXPECT_EQ(t.rgba, std::vector<std::uint8_t>(16, 1)) << c.name;
    }
}

// A PNG whose header claims `width` × `height` over a 1 × 1 picture's data.
std::string PngClaiming(std::uint32_t width, std::uint32_t height) {
    std::string png = testing::MakePng(1, 1);
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    return png;
}

// A PNG whose first chunk after the header claims `length` bytes.
std::string PngChunkClaiming(std::uint32_t length) {
    std::string png = testing::MakePng(1, 1);
    for (int i = 0; i < 4; ++i) png[33 + i] = static_cast<char>(length >> (24 - 8 * i));
    return png;
}

// `jpeg` with its first Huffman table declaring 255 codes of every length.
std::string JpegWithOverfullTable(std::string jpeg) {
    const std::size_t dht = jpeg.find("\xff\xc4");
    if (dht == std::string::npos) return {};
    for (int i = 0; i < 16; ++i) jpeg[dht + 5 + static_cast<std::size_t>(i)] = '\xff';
    return jpeg;
}

TEST(ImageDecoderTest, OnlyPngAndJpegWithinThePixelCapAreDecoded) {
    std::string bmp;
    const std::uint8_t rgb[3] = {1, 2, 3};
    // The writer hands over its output in pieces, and the callback appends each one to the string
    // passed as its context.
    stbi_write_bmp_to_func(
        [](void* c, void* d, int n) { static_cast<std::string*>(c)->append(static_cast<char*>(d), n); }, &bmp,
        1, 1, 3, rgb);
    std::string jpeg;
    stbi_write_jpg_to_func(
        [](void* c, void* d, int n) { static_cast<std::string*>(c)->append(static_cast<char*>(d), n); },
        &jpeg, 1, 1, 3, rgb, 90);
    struct Case {
        std::string name;
        // Some of these are built with an explicit length, because a zero byte would end a plain
        // literal early.
        std::string bytes;
        bool decodes;
    } cases[] = {
        {"png", testing::MakePng(2, 2), true},
        {"jpeg", jpeg, true},
        {"16-bit pgm", std::string("P5 1 1 65535\n\xff", 14), false},
        {"bmp", bmp, false},
        {"gif header", std::string("GIF89a\x0f\x0f\x0f\x0f\x80\x00\x00", 13) + std::string(27, '\0'), false},
        {"psd header", std::string("8BPS\x00\x01", 6) + std::string(34, '\x0f'), false},
        {"png claiming 3855 x 3855", PngClaiming(3855, 3855), false},
        {"png chunk claiming 1 GB", PngChunkClaiming(1u << 30), false},
        {"jpeg table of 4080 codes", JpegWithOverfullTable(jpeg), false},
    };
    for (const Case& c : cases) {
        Texture t;
        std::string error;
        EXPECT_EQ(DecodeImage(c.bytes, t, error), c.decodes) << c.name << ": " << error;
    }
}

TEST(ImageDecoderTest, TheAsyncDecodeCompletesOnTheMainThreadFromTheEngineFrame) {
    Engine engine;
    auto op = DecodeImageAsync(engine, testing::MakePng(5, 3));
    EXPECT_FALSE(op.IsDone());  // never inside the call, whatever the worker's speed
    auto bad = DecodeImageAsync(engine, "junk");
    // Stepping the engine is what delivers the results, and the sleep gives the workers time. The
    // loop stops as soon as both are done and gives up after 2000 rounds, so a lost decode fails
    // the test instead of hanging it.
    for (int i = 0; i < 2000 && (!op.IsDone() || !bad.IsDone()); ++i) {
        engine.Step(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(op.IsDone());
    ASSERT_TRUE(op.result().texture) << op.result().error;
    EXPECT_EQ(op.result().texture->width, 5);
    ASSERT_TRUE(bad.IsDone());
    EXPECT_FALSE(bad.result().texture);
    EXPECT_FALSE(bad.result().error.empty());
    // The failed decode must be counted out too.
    EXPECT_EQ(DecodesInFlight(), 0);
}

}  // namespace
}  // namespace fw
