#include "engine/ImageDecoder.h"

#include <gtest/gtest.h>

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
    const std::size_t last = (2 * 5 + 4) * 4;  // pixel (4, 2), rows from the top
    EXPECT_EQ((std::vector<int>{t.rgba[last], t.rgba[last + 1], t.rgba[last + 2], t.rgba[last + 3]}),
              (std::vector<int>{4, 2, 7, 255}));
}

TEST(ImageDecoderTest, BadOrOversizedPicturesAreRefusedAndLeaveTheTextureAlone) {
    std::string png = testing::MakePng(4, 4);
    struct Case {
        std::string name;
        std::string bytes;
        ImageLimits limits;
    } cases[] = {
        {"empty", "", {}},
        {"garbage", "not a picture at all", {}},
        {"truncated", png.substr(0, png.size() / 2), {}},
        {"too wide", testing::MakePng(9, 1), {8, 8}},
        {"too tall", testing::MakePng(1, 9), {8, 8}},
    };
    for (const Case& c : cases) {
        Texture t{2, 2, std::vector<std::uint8_t>(16, 1)};
        std::string error;
        EXPECT_FALSE(DecodeImage(c.bytes, t, error, c.limits)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_EQ(t.width, 2) << c.name;
        EXPECT_EQ(t.rgba, std::vector<std::uint8_t>(16, 1)) << c.name;
    }
}

}  // namespace
}  // namespace fw
