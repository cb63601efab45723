#include "desktop/ui/GlyphAtlas.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace fw::ui {
namespace {

// The font the atlas uses; a machine without it gets blank texts, which the atlas's tests cannot show.
#define REQUIRE_FONT(atlas) \
    if (!(atlas).ready()) GTEST_SKIP() << "no font (fonts-lato or fonts-dejavu-core)"

TEST(GlyphAtlasTest, Utf8DecodesToCodePointsAndEachBrokenSequenceToOneReplacement) {
    const std::uint32_t R = 0xFFFD;
    struct Case {
        std::string text;
        std::vector<std::uint32_t> expected;
    } cases[] = {
        {"Wolf", {'W', 'o', 'l', 'f'}},
        {"\xC3\x85sa \xC2\xB7 \xE2\x80\x93 \xF0\x9F\x90\xBA",
         {0xC5, 's', 'a', ' ', 0xB7, ' ', 0x2013, ' ', 0x1F43A}},
        {"a\xC3", {'a', R}},                 // cut short at the end
        {"\xC3(", {R, '('}},                 // a lead byte without its continuation
        {"\x80z", {R, 'z'}},                 // a stray continuation byte
        {"\xC0\xAF", {R, R}},                // an overlong '/'
        {"\xED\xA0\x80", {R, R, R}},         // a surrogate
        {"\xF4\x90\x80\x80", {R, R, R, R}},  // past U+10FFFF
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.text), c.expected) << c.text;
}

TEST(GlyphAtlasTest, MeasuresStayWithinSdlTtfsAndMatchTheLaidOutLine) {
    GlyphAtlas atlas;
    REQUIRE_FONT(atlas);
    TTF_Init();
    for (int px : {11, 22, 44})
        for (const char* text : {"Skip Level (Video)", "Åsa Wölfin", "AVATAR Tower 1000", "Ünïcödé ñame"}) {
            TTF_Font* f = TTF_OpenFont(atlas.FontPath(TextFace::Body), px);
            ASSERT_TRUE(f);
            int w = 0, h = 0;
            TTF_SizeUTF8(f, text, &w, &h);
            TTF_CloseFont(f);
            const int measured = atlas.Measure(text, px);
            // Kerned pairs ("AV") may close up by a few per cent; nothing grows past the rounding of
            // whole-pixel advances and kerning (a pixel each way), so what fitted still fits.
            EXPECT_LE(measured, w + 2) << text << " at " << px;
            EXPECT_GE(measured, w - 1 - w / 20) << text << " at " << px;
            const TextBlock block = atlas.Layout(text, px, 0);
            EXPECT_EQ(block.width, static_cast<float>(measured)) << text;
            ASSERT_FALSE(block.glyphs.empty());
            float right = 0;
            for (const PlacedGlyph& g : block.glyphs) right = std::max(right, g.x + g.w);
            EXPECT_NEAR(right, block.width, px * 0.15f) << text << ": ink ends where the measure does";
        }
    TTF_Quit();
}

TEST(GlyphAtlasTest, LinesBreakAtSpacesWithinTheWidthAndInsideAWordOnlyWhenItAloneIsTooWide) {
    GlyphAtlas atlas;
    REQUIRE_FONT(atlas);
    constexpr int kPx = 20;
    auto lines = [](const TextBlock& b) {
        std::vector<float> tops;
        for (const PlacedGlyph& g : b.glyphs)
            if (std::none_of(tops.begin(), tops.end(),
                             [&](float t) { return std::abs(t - g.y) < kPx * 0.6f; }))
                tops.push_back(g.y);
        return static_cast<int>(tops.size());
    };
    const int hunt = atlas.Measure("hunt", kPx), space = atlas.Measure(" ", kPx);
    struct Case {
        const char* what;
        std::string text;
        int wrap;
        int lines;
    } cases[] = {
        {"fits on one line", "hunt hunt", 3 * hunt, 1},
        {"a space-separated word past the width goes below", "hunt hunt hunt", 2 * hunt + space + 2, 2},
        {"no width: never wrapped", "hunt hunt hunt hunt", 0, 1},
        {"a newline always breaks", "hunt\nhunt", 10 * hunt, 2},
        {"a word wider than the width is cut inside", "hunthunthunt", hunt + 2, 3},
    };
    for (const Case& c : cases) {
        const TextBlock b = atlas.Layout(c.text, kPx, c.wrap);
        EXPECT_EQ(lines(b), c.lines) << c.what;
        if (c.wrap > 0) {
            EXPECT_LE(b.width, static_cast<float>(c.wrap)) << c.what;
        }
    }
    // Lines are centred on the widest: the short last line starts further right.
    const TextBlock b = atlas.Layout("hunt hunt hunt", kPx, 2 * hunt + space + 2);
    ASSERT_EQ(b.glyphs.size(), 12u);  // spaces draw nothing
    EXPECT_GT(b.glyphs[8].x, b.glyphs[0].x + static_cast<float>(hunt) / 3);
}

// The sizes share one opened font per face, set to each in turn: text laid out between others of other
// sizes and of the other face must measure and place its glyphs as an atlas that only ever knew its own
// size does.
TEST(GlyphAtlasTest, SizesAndFacesTakenInAnyOrderLayOutAsEachAlone) {
    GlyphAtlas mixed;
    REQUIRE_FONT(mixed);
    const std::string text = "AVATAR Wolf 1,470 To";  // kerned pairs
    const int sizes[] = {30, 12, 30, 47, 12, 19};
    for (int px : sizes) {
        GlyphAtlas alone;
        const TextBlock want = alone.Layout(text, px, 0);
        mixed.Layout(text, px, 0, TextFace::Heading);
        const TextBlock got = mixed.Layout(text, px, 0);
        EXPECT_EQ(mixed.Measure(text, px), alone.Measure(text, px)) << px;
        EXPECT_EQ(got.height, want.height) << px;
        ASSERT_EQ(got.glyphs.size(), want.glyphs.size()) << px;
        for (std::size_t i = 0; i < got.glyphs.size(); ++i) {
            EXPECT_EQ(got.glyphs[i].x, want.glyphs[i].x) << px << " glyph " << i;
            EXPECT_EQ(got.glyphs[i].w, want.glyphs[i].w) << px << " glyph " << i;
            EXPECT_EQ(got.glyphs[i].h, want.glyphs[i].h) << px << " glyph " << i;
        }
    }
}

TEST(GlyphAtlasTest, GlyphsStayOnTheirPagesAndTheAtlasStartsOverWhenItOutgrowsItsPages) {
    GlyphAtlas atlas;
    REQUIRE_FONT(atlas);
    // Large sizes of many letters fill pages quickly.
    std::string letters;
    for (char c = 'A'; c <= 'Z'; ++c) letters += c;
    for (char c = 'a'; c <= 'z'; ++c) letters += c;
    int px = 120;
    while (static_cast<int>(atlas.pages().size()) <= GlyphAtlas::kMostPages && px < 256) {
        const TextBlock b = atlas.Layout(letters, px++, 0);
        for (const PlacedGlyph& g : b.glyphs) {
            ASSERT_LT(g.page, static_cast<int>(atlas.pages().size()));
            ASSERT_LE(g.u + static_cast<int>(g.w), GlyphAtlas::kPageSize);
            ASSERT_LE(g.v + static_cast<int>(g.h), GlyphAtlas::kPageSize);
        }
    }
    ASSERT_GT(static_cast<int>(atlas.pages().size()), GlyphAtlas::kMostPages);
    const int before = atlas.pages()[0].version;
    atlas.BeginFrame();
    EXPECT_EQ(atlas.pages().size(), 1u);
    EXPECT_NE(atlas.pages()[0].version, before) << "a dropped page is uploaded again";
    const TextBlock again = atlas.Layout("Wolf", 30, 0);
    ASSERT_EQ(again.glyphs.size(), 4u);
    for (const PlacedGlyph& g : again.glyphs) EXPECT_EQ(g.page, 0);
}
}  // namespace
}  // namespace fw::ui
