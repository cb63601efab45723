/*
 * Fills a UiDrawList by hand, with no window, and reads back its batches, indices and counters.
 * One test follows how draws merge into a batch and what starts a new one; the other follows which
 * fill makes everything before it needless. Both rest on a quad taking six indices.
 */
#include "desktop/ui/UiDrawList.h"

#include <gtest/gtest.h>

#include <memory>

#include "desktop/ui/GlyphAtlas.h"

namespace fw::ui {
namespace {

// In order, the batches are the world's fill and frame, the screen's fill, the pictures, the
// glyphs, the clipped fill and the fill after it.
TEST(UiDrawListTest, DrawsShareABatchUntilAnotherTextureOrAClipComesBetween) {
    auto picture = std::make_shared<Texture>(Texture{1, 1, {255, 255, 255, 255}});
    UiDrawList list;
    list.Fill({0, 0, 10, 10}, {1, 0, 0, 1});
    list.Frame({0, 0, 10, 10}, {1, 1, 1, 0.5f});
    list.Fill({0, 0, 10, 10}, {1, 0, 0, 0});  // invisible: nothing
    list.EndWorld();
    list.Fill({0, 0, 10, 10}, {1, 0, 0, 1});
    list.Picture({0, 0, 5, 5}, picture, {0, 0, 1, 1}, {1, 1, 1, 1});
    list.Picture({5, 0, 5, 5}, picture, {0, 0, 1, 1}, {1, 1, 1, 1});
    TextBlock text{8, 8, {{0, 0, 4, 8, 0, 0, 0}, {4, 0, 4, 8, 0, 4, 0}}};
    list.Text(text, {1, 1}, 64, {1, 1, 1, 1});
    list.PushClip({2, 2, 4, 4});
    // The clips span x 2..6 and 4..14, so what they share is 4..6, a width of 2.
    list.PushClip({4, 0, 10, 10});
    list.Fill({0, 0, 10, 10}, {0, 1, 0, 1});
    list.PopClip();
    list.PopClip();
    list.Fill({0, 0, 10, 10}, {0, 0, 1, 1});
    const auto& b = list.batches();
    ASSERT_EQ(b.size(), 6u);
    EXPECT_EQ(list.worldBatches(), 1u);
    EXPECT_EQ(b[0].indexCount, 6u * 5) << "a fill and the frame's four sides";
    EXPECT_EQ(b[0].texture, UiTexture{}) << "shapes sample nothing";
    EXPECT_FALSE(b[0].opaque) << "the frame is translucent";
    EXPECT_TRUE(b[1].opaque);
    EXPECT_FALSE(b[2].opaque) << "a picture may hold any alpha";
    EXPECT_EQ(b[1].indexCount, 6u) << "the world's batch is not continued by the screen";
    EXPECT_EQ(b[2].texture.image, picture);
    EXPECT_EQ(b[2].indexCount, 12u) << "two draws of one picture";
    EXPECT_EQ(b[3].texture.atlasPage, 0);
    EXPECT_EQ(b[3].indexCount, 12u) << "two glyphs of one atlas page";
    ASSERT_TRUE(b[4].clip);
    EXPECT_EQ(b[4].clip->x, 4);
    EXPECT_EQ(b[4].clip->w, 2) << "nested clips intersect";
    EXPECT_FALSE(b[5].clip);
    // The last batch has to end where the indices end, or some would belong to no batch.
    EXPECT_EQ(b.back().firstIndex + b.back().indexCount, list.indices().size());
}

TEST(UiDrawListTest, OnlyAnOpaqueUnclippedFillOfTheWholeWindowCoversWhatCameBefore) {
    struct Case {
        const char* what;
        ScreenRect rect;
        float alpha;
        bool clipped;
        bool covers;
    } cases[] = {
        {"the window, opaque", {0, 0, 64, 32}, 1, false, true},
        {"past the window's edges", {-5, -5, 80, 40}, 1, false, true},
        {"translucent", {0, 0, 64, 32}, 0.9f, false, false},
        {"a pixel short", {0, 0, 63, 32}, 1, false, false},
        {"inside a clip", {0, 0, 64, 32}, 1, true, false},
    };
    for (const Case& c : cases) {
        UiDrawList list;
        // Gives the window size that the second fill is measured against.
        list.Clear(64, 32);
        list.Fill({4, 4, 8, 8}, {1, 0, 0, 1});
        if (c.clipped) list.PushClip({0, 0, 64, 32});
        list.Fill(c.rect, {0, 0, 1, c.alpha});
        if (c.clipped) list.PopClip();
        list.Fill({4, 4, 8, 8}, {0, 1, 0, 1});
        EXPECT_EQ(list.coversWindow(), c.covers) << c.what;
        // The small first fill takes indices 0 to 5, so a covering fill starts at 6; without one
        // the index stays 0.
        EXPECT_EQ(list.coverIndex(), c.covers ? 6u : 0u) << c.what;
    }
}

}  // namespace
}  // namespace fw::ui
