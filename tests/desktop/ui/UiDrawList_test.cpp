#include "desktop/ui/UiDrawList.h"

#include <gtest/gtest.h>

#include <memory>

namespace fw::ui {
namespace {

TEST(UiDrawListTest, ShapesAndTextShareABatchUntilAPictureOrAClipComesBetween) {
    auto picture = std::make_shared<Texture>(Texture{1, 1, {255, 255, 255, 255}});
    UiDrawList list;
    list.Fill({0, 0, 10, 10}, {1, 0, 0, 1});
    list.Frame({0, 0, 10, 10}, {1, 1, 1, 1});
    list.Fill({0, 0, 10, 10}, {1, 0, 0, 0});  // invisible: nothing
    list.EndWorld();
    list.Fill({0, 0, 10, 10}, {1, 0, 0, 1});
    list.Picture({0, 0, 5, 5}, picture, {0, 0, 1, 1}, {1, 1, 1, 1});
    list.Picture({5, 0, 5, 5}, picture, {0, 0, 1, 1}, {1, 1, 1, 1});
    list.PushClip({2, 2, 4, 4});
    list.PushClip({4, 0, 10, 10});
    list.Fill({0, 0, 10, 10}, {0, 1, 0, 1});
    list.PopClip();
    list.PopClip();
    list.Fill({0, 0, 10, 10}, {0, 0, 1, 1});
    const auto& b = list.batches();
    ASSERT_EQ(b.size(), 5u);
    EXPECT_EQ(list.worldBatches(), 1u);
    EXPECT_EQ(b[0].indexCount, 6u * 5) << "a fill and the frame's four sides";
    EXPECT_FALSE(b[0].texture.image);
    EXPECT_EQ(b[1].indexCount, 6u) << "the world's batch is not continued by the screen";
    EXPECT_EQ(b[2].texture.image, picture);
    EXPECT_EQ(b[2].indexCount, 12u) << "two draws of one picture";
    ASSERT_TRUE(b[3].clip);
    EXPECT_EQ(b[3].clip->x, 4);
    EXPECT_EQ(b[3].clip->w, 2) << "nested clips intersect";
    EXPECT_FALSE(b[4].clip);
    EXPECT_EQ(b.back().firstIndex + b.back().indexCount, list.indices().size());
}

}  // namespace
}  // namespace fw::ui
