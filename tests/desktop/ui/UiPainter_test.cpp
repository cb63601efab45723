// The painter's motion, read off the draw list it makes: a pop-up that appears scales and fades in for
// a moment, what a scene opens with shows at once, and a counter counts up to a larger number but
// drops to a smaller one at once.
#include "desktop/ui/UiPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "desktop/CameraView.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "support/EngineTest.h"

namespace fw::testing {
namespace {

constexpr float kW = 1280, kH = 720;

class UiPainterTest : public EngineTest {
protected:
    // Paints a frame at `seconds`; returns the width the draw list's vertices span and their largest alpha.
    std::pair<float, int> Paint(double seconds) {
        UiFrame frame;
        LayoutUiFrame(eng(), ViewOf(eng(), kW, kH), kW, kH, frame);
        frame.seconds = seconds;
        painter.Paint(frame, out);
        float lo = 1e9f, hi = -1e9f;
        int alpha = 0;
        for (const ui::UiVertex& v : out.vertices()) {
            lo = std::min(lo, v.x), hi = std::max(hi, v.x);
            alpha = std::max(alpha, static_cast<int>(v.rgba[3]));
        }
        return {out.vertices().empty() ? 0 : hi - lo, alpha};
    }
    Object& Popup(const std::string& name) {
        Object& o = eng().CreateObject(name);
        o.AddComponent<UiLayer>().sortingOrder = 1;
        Image& card = o.AddComponent<Image>();
        card.rect.size = {400, 300};
        card.color = {1, 1, 1, 1};
        return o;
    }
    ui::GlyphAtlas atlas;
    ui::UiPainter painter{atlas};
    ui::UiDrawList out;
};

TEST_F(UiPainterTest, APopupThatAppearsScalesAndFadesInWhileOneThereFromTheStartShowsAtOnce) {
    Object& first = Popup("First");
    EXPECT_EQ(Paint(10.0), (std::pair<float, int>{400, 255})) << "on the first frame painted";
    first.SetActive(false);
    Popup("Second");
    const auto [opening, faint] = Paint(11.0);
    EXPECT_LT(opening, 400);
    EXPECT_GT(opening, 300);
    EXPECT_LT(faint, 60);
    const auto [half, fading] = Paint(11.09);
    EXPECT_GT(half, opening);
    EXPECT_GT(fading, faint);
    EXPECT_EQ(Paint(11.5), (std::pair<float, int>{400, 255})) << "open";
}

TEST_F(UiPainterTest, APopupThatGoesShrinksAndFadesOutFromItsLastFrame) {
    Object& popup = Popup("Going");
    Paint(10.0);
    EXPECT_EQ(Paint(10.5), (std::pair<float, int>{400, 255}));
    popup.SetActive(false);
    const auto [closing, faded] = Paint(10.53);
    EXPECT_LT(closing, 400);
    EXPECT_GT(closing, 360);
    EXPECT_LT(faded, 255);
    EXPECT_GT(faded, 60);
    const auto [later, fainter] = Paint(10.6);
    EXPECT_LT(later, closing);
    EXPECT_LT(fainter, faded);
    EXPECT_EQ(Paint(10.7), (std::pair<float, int>{0, 0})) << "gone";
    EXPECT_TRUE(out.batches().empty());
}

// The hunt's markers are named by animal and colour ("icon_deer_yellow"): each paints as its head in
// that colour over a dark badge, not as a square of the colour; a carcass keeps its meat's red.
TEST_F(UiPainterTest, AMarkerNamedByAnimalAndColourPaintsItsIconInThatColour) {
    const struct {
        const char* name;
        int r, g, b;  // a colour the icon must show, give or take 40 a channel
    } cases[] = {
        {"icon_deer_yellow", 250, 217, 51},
        {"icon_bear_red", 217, 46, 41},
        {"icon_carcass_grey", 189, 51, 41},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Object& o = eng().CreateObject("Marker");
        Image& image = o.AddComponent<Image>();
        image.rect.size = {60, 60};
        auto sprite = std::make_shared<Sprite>();
        sprite->name = c.name;
        image.sprite = sprite;
        Paint(1.0);
        bool named = false, dark = false;
        for (const ui::UiVertex& v : out.vertices()) {
            named |= std::abs(v.rgba[0] - c.r) < 40 && std::abs(v.rgba[1] - c.g) < 40 &&
                     std::abs(v.rgba[2] - c.b) < 40;
            dark |= v.rgba[0] < 40 && v.rgba[1] < 40 && v.rgba[2] < 40 && v.rgba[3] > 60;
        }
        EXPECT_TRUE(named);
        EXPECT_TRUE(dark) << "no badge under it";
        EXPECT_GT(out.vertices().size(), 40u) << "a shape, not a square";
        eng().Destroy(o);
        Frames(1);
    }
}

TEST_F(UiPainterTest, ACounterCountsUpToALargerNumberAndDropsAtOnce) {
    if (!atlas.ready()) GTEST_SKIP() << "no font";
    Text& coins = eng().CreateObject("Coins").AddComponent<Text>();
    coins.rect.size = {600, 60};
    coins.color = {1, 1, 1, 1};
    auto glyphs = [&](double at) {  // drawn with a shadow: two quads a glyph
        Paint(at);
        return out.indices().size() / 12;
    };
    coins.text = "5";
    EXPECT_EQ(glyphs(1.0), 1u);
    coins.text = "10000";
    EXPECT_LT(glyphs(1.01), 5u) << "starts from the old number";
    EXPECT_EQ(glyphs(3.0), 5u) << "reaches the new one";
    coins.text = "7";
    EXPECT_EQ(glyphs(3.01), 1u) << "a smaller number shows at once";
    coins.text = "Level 3";
    EXPECT_EQ(glyphs(3.02), 6u) << "words are not counted (the space draws nothing)";
}

TEST_F(UiPainterTest, AResultPanelsCoinsCountUpFromNothingAsItOpens) {
    if (!atlas.ready()) GTEST_SKIP() << "no font";
    Paint(1.0);  // the scene's first frame, without the panel
    Object& panel = Popup("Won");
    Text& coins = eng().CreateObject("Coins", &panel).AddComponent<Text>();
    coins.rect.size = {300, 60};
    coins.color = {1, 1, 1, 1};
    coins.text = "500";
    Paint(2.0);
    const std::size_t opening = out.indices().size();
    Paint(4.0);
    EXPECT_LT(opening, out.indices().size()) << "one glyph, then three";
}

// A reward's coins fly from its counter to the wallet's while it counts up, on opening and again when
// it pays more; a counter that names no wallet, or one whose wallet is not on screen, sends none.
TEST_F(UiPainterTest, AResultPanelsCoinsFlyToTheWalletWhileTheyCountUp) {
    Paint(1.0);
    Text& wallet = eng().CreateObject("Wallet").AddComponent<Text>();
    wallet.rect = {{0, 1}, {0, 1}, {0, 1}, {20, -20}, {200, 40}};  // top left
    wallet.text = "100";
    Object& panel = Popup("Won");
    Text& coins = eng().CreateObject("Coins", &panel).AddComponent<Text>();
    coins.rect.size = {300, 60};
    coins.text = "500";
    coins.coinsFlyTo = wallet.HandleTo<Text>();
    // The coin's rim colour, which nothing else here draws; and how far left its inked vertices reach.
    auto flying = [&](double at) {
        Paint(at);
        int rim = 0;
        float left = kW;
        for (const ui::UiVertex& v : out.vertices())
            if (std::abs(v.rgba[0] - 217) < 8 && std::abs(v.rgba[1] - 133) < 8 &&
                std::abs(v.rgba[2] - 15) < 8)
                ++rim, left = std::min(left, v.x);
        return std::pair{rim, left};
    };
    const auto [leaving, near] = flying(2.0);
    EXPECT_GT(leaving, 0) << "the first coin sets off as the panel opens";
    const auto [midway, far] = flying(2.4);
    EXPECT_GT(midway, leaving) << "more coins in the air";
    EXPECT_LT(far, near - 100) << "on their way to the wallet, up and to the left";
    EXPECT_EQ(flying(4.0).first, 0) << "all landed";
    coins.text = "1000";  // the doubled reward
    EXPECT_GT(flying(4.2).first, 0) << "a reward that pays more sends coins again";
    EXPECT_EQ(flying(6.0).first, 0);

    wallet.object().SetActive(false);
    coins.text = "3000";
    EXPECT_EQ(flying(6.2).first, 0) << "no wallet on screen, nowhere to fly";
    wallet.object().SetActive(true);
    coins.coinsFlyTo = {};
    coins.text = "6000";
    EXPECT_EQ(flying(8.2).first, 0) << "a counter that names no wallet is only counted";
}

}  // namespace
}  // namespace fw::testing
