/*
 * Drives the cards that the window draws over the game, for ads, the review dialog and banners,
 * with synthetic SDL events and a real step and draw per frame. Input acts on the layout and
 * overlays of the last draw, so a test calls Frame after a change and before it clicks on the
 * result. The tests check three things together: what is on the card, what the services were told,
 * and that the game's buttons underneath heard nothing. Those that read pixels need a GL canvas
 * and begin with REQUIRE_GL_CANVAS.
 */
#include "desktop/OverlayFrame.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "backends/SimulatedAdNetwork.h"
#include "desktop/DesktopInput.h"
#include "desktop/DesktopReviewService.h"
#include "engine/TouchInput.h"
#include "engine/ui/ActionBinding.h"
#include "engine/ui/Button.h"
#include "hunt/InputReader.h"
#include "support/EngineTest.h"
#include "support/GlCanvas.h"
#include "support/SdlEvents.h"

namespace fw::testing {
namespace {

// Adds up the differences of the three channels, so small shading differences pass: {200, 117, 40}
// against kButtonBody is 3 + 0 + 7 = 10, within the 12 allowed.
bool Near(Rgb p, Rgb c) { return std::abs(p.r - c.r) + std::abs(p.g - c.g) + std::abs(p.b - c.b) <= 12; }
constexpr Rgb kButtonBody{197, 117, 33};  // the lead-on colour, at the probe's height in its gradient
constexpr Rgb kAdPanel{38, 77, 92};
constexpr Rgb kBanner{242, 237, 219};

// A 640x360 window over a game with a "Play" button in its middle, an ad network whose ads wait for
// their close button (as in the window), and the window's input acting on what was last drawn.
class OverlayTest : public EngineTest {
protected:
    // Half of the 1280x720 that widget rects are written in. The Play button at 440, 260 sized
    // 400x200 therefore covers x 220 to 420 and y 130 to 230 in the window, which takes in both
    // the middle and the probe's pixel.
    static constexpr int kW = 640, kH = 360;

    OverlayTest() {
        eng().services.touch = touch;
        network =
            InstallSimulatedAds(eng(), {.loadDelaySeconds = 0, .adLengthSeconds = 5, .waitsForClose = true});
        RewardedVideoCallbacks c;
        c.rewarded = [this](const AdPlacement&) { ++rewarded; };
        c.closed = [this] { ++closed; };
        subscription = network->SubscribeRewardedVideo(std::move(c));
        network->Init("k");
        // Only the interstitial is asked for by hand, and only once, so a test can count on one of
        // them. The rewarded video is shown in these tests without a load call.
        network->LoadInterstitial();
        play = Counter(ButtonAt("Play", 440, 260, 400, 200));
        input.SetWindowSize(kW, kH);
        // The input gets the addresses of the canvas's own lists, so each Draw changes what the
        // next event meets. The canvas is declared before the input and so is destroyed after it,
        // which keeps those addresses valid for the input's whole life.
        input.SetLayout(&canvas.placed());
        input.SetOverlays(&canvas.overlays());
        Frames(1);  // both kinds of ad load
    }

    // Anchors and pivot are all zero, so x and y place the lower left corner, counted upwards from
    // the window's bottom left in reference pixels.
    Button& ButtonAt(const std::string& name, float x, float y, float w, float h) {
        Button& b = eng().CreateObject(name).AddComponent<Button>();
        b.rect = {{0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h}};
        return b;
    }
    // The count is shared between the listener and the test, so it stays valid whichever of the
    // two goes first.
    std::shared_ptr<int> Counter(Button& b) {
        auto n = std::make_shared<int>(0);
        b.onClick->AddListener([n] { ++*n; });
        return n;
    }
    // A frame of the game, then its drawing, as the window does.
    void Frame() {
        // The order matters: BeforeStep works with the overlays of the previous draw, the step
        // then sees that input, and Draw comes last so that events sent after this call meet what
        // is now on the screen.
        input.BeforeStep();
        Frames(1);
        canvas.Draw(eng(), input.pointerState());
    }
    const OverlayCard* Card() const { return canvas.overlays().card ? &*canvas.overlays().card : nullptr; }
    // An id that is not on the card fails the test but still returns a point, the origin, so the
    // caller goes on without reading a null button.
    Vec2 CentreOf(const std::string& id) const {
        const OverlayButton* b = Card() ? FindOverlayButton(*Card(), id) : nullptr;
        EXPECT_TRUE(b) << id;
        return b ? b->rect.Centre() : Vec2{};
    }
    void Mouse(Uint32 type, Vec2 at) {
        input.Handle(MouseEvent(type, static_cast<int>(at.x), static_cast<int>(at.y)));
    }
    void Click(Vec2 at) {
        Mouse(SDL_MOUSEBUTTONDOWN, at);
        Mouse(SDL_MOUSEBUTTONUP, at);
    }
    void Key(SDL_Scancode code, bool down = true) { input.Handle(KeyEvent(code, down)); }
    // A plain spot of the Play button's body, and of the ad card's panel over it.
    Rgb Probe() const { return canvas.Pixel(224, 225); }

    std::shared_ptr<PointerTouchInput> touch = std::make_shared<PointerTouchInput>();
    std::shared_ptr<SimulatedAdNetwork> network;
    AdSubscription subscription;
    int rewarded = 0, closed = 0;
    std::shared_ptr<int> play;
    GlCanvas canvas{kW, kH};
    DesktopInput input{eng()};
    const Vec2 middle{kW / 2.0f, kH / 2.0f};
};

TEST_F(OverlayTest, AnAdCardHidesTheGameUntilItsCloseButtonComesAliveAndIsPressed) {
    REQUIRE_GL_CANVAS(canvas);
    for (bool video : {true, false}) {
        const char* what = video ? "rewarded video" : "interstitial";
        // All in one fixture, so the counts start again for each kind of ad. The play count is
        // left to add up over both rounds and is checked once at the end.
        rewarded = closed = 0;
        Frame();
        ASSERT_TRUE(Near(Probe(), kButtonBody)) << what;
        video ? network->ShowRewardedVideo() : network->ShowInterstitial();
        Frame();
        ASSERT_TRUE(Card()) << what;
        EXPECT_EQ(Card()->title, video ? "Rewarded video" : "Advertisement");
        EXPECT_TRUE(Near(Probe(), kAdPanel)) << what;
        EXPECT_FALSE(FindOverlayButton(*Card(), "ad.close")->live) << what;

        // Neither a click on the dead button nor Esc may close the ad early. That is checked only
        // after 4.5 seconds, so a close that came late would be seen too.
        Click(CentreOf("ad.close"));
        Key(SDL_SCANCODE_ESCAPE);
        Seconds(4.5f);
        Frame();
        EXPECT_NE(network->showing(), SimulatedAdNetwork::AdKind::None) << what << ": closed before its time";
        // About half a second of the five is left and the caption rounds it up, so it reads 1 and
        // not 0 while the button is still dead.
        EXPECT_EQ(FindOverlayButton(*Card(), "ad.close")->caption, "Close in 1") << what;

        // Takes the total to 5.1 seconds, just past the ad's length. The ad has run out but stays
        // up, since the network was set to wait for its button.
        Seconds(0.6f);
        Frame();
        ASSERT_TRUE(FindOverlayButton(*Card(), "ad.close")->live) << what;
        EXPECT_NE(network->showing(), SimulatedAdNetwork::AdKind::None)
            << what << ": it waits for the button";
        Click(CentreOf("ad.close"));
        EXPECT_EQ(network->showing(), SimulatedAdNetwork::AdKind::None) << what;
        Frame();
        EXPECT_EQ(rewarded, video ? 1 : 0) << what;
        // Both counts come from the rewarded video's callbacks, so an interstitial has to leave
        // them at zero.
        EXPECT_EQ(closed, video ? 1 : 0) << what;
        EXPECT_FALSE(Card()) << what;
        EXPECT_TRUE(Near(Probe(), kButtonBody)) << what;
        EXPECT_FALSE(eng().covered()) << what;
    }
    EXPECT_EQ(*play, 0) << "the clicks on the card never reached the button under it";
    EXPECT_FALSE(input.quitRequested()) << "Esc on a card does not quit";
}

TEST_F(OverlayTest, SkippingAVideoEarlyClosesItAndPaysNothing) {
    network->ShowRewardedVideo();
    Seconds(1);
    Frame();
    Click(CentreOf("ad.skip"));
    // Skipped at one second of five, then run well past the full length, so that a reward paid
    // later by the ad's clock would still be caught.
    Seconds(6);
    Frame();
    EXPECT_EQ(network->showing(), SimulatedAdNetwork::AdKind::None);
    EXPECT_EQ(rewarded, 0);
    EXPECT_EQ(closed, 1);
}

TEST_F(OverlayTest, NothingUnderACardReachesTheGame) {
    auto jump = Counter(BindActions(ButtonAt("JumpBtn", 20, 20, 100, 60), {Action::Jump}));
    auto eat = Counter(BindActions(ButtonAt("EatBtn", 140, 20, 100, 60), {Action::Eat}));
    auto pause =
        Counter(BindActions(ButtonAt("PauseBtn", 1160, 640, 100, 60), {Action::Back, Action::Pause}));
    InputReader& wolf = eng().CreateObject("Wolf").AddComponent<InputReader>();
    Frame();
    Mouse(SDL_MOUSEBUTTONDOWN, middle);  // pressed before the ad came
    Key(SDL_SCANCODE_W);
    Frame();
    ASSERT_EQ(touch->touchCount(), 1);
    ASSERT_EQ(wolf.stick().y, 1);

    network->ShowRewardedVideo();
    // Two frames are needed. The first runs BeforeStep before the card has been drawn, so only the
    // second one's BeforeStep sees the card and takes the finger and the held key away.
    Frame();
    Frame();
    ASSERT_TRUE(Card());
    EXPECT_EQ(touch->touchCount(), 1);
    EXPECT_EQ(touch->GetTouch(0).phase, TouchPhase::Canceled) << "the card takes the screen from the finger";
    EXPECT_EQ(wolf.stick().y, 0) << "a key held under the card does not steer";
    // The release of the old press comes first, then a whole new click at the same spot. Together
    // with the press made before the ad they may count as one click on Play, not two.
    Mouse(SDL_MOUSEBUTTONUP, middle);
    Click(middle);
    for (SDL_Scancode k : {SDL_SCANCODE_SPACE, SDL_SCANCODE_E, SDL_SCANCODE_F, SDL_SCANCODE_ESCAPE}) {
        Key(k);
        Key(k, false);
    }
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    // SDL gives finger positions as fractions of the window, so 0.5 is its middle, again over the
    // Play button.
    finger.tfinger.x = finger.tfinger.y = 0.5f;
    input.Handle(finger);
    finger.type = SDL_FINGERUP;
    input.Handle(finger);
    Frame();
    Frame();
    EXPECT_EQ(touch->touchCount(), 0);
    EXPECT_EQ(*play, 1) << "the click begun before the ad came lands where it began, and only it";
    EXPECT_EQ(*jump + *eat + *pause, 0);
    EXPECT_FALSE(input.quitRequested());

    network->CloseShownAd();
    // Draws once without the card before the click, because the input would otherwise still act on
    // the overlays that held it.
    Frame();
    Click(middle);
    Key(SDL_SCANCODE_SPACE);
    Frame();
    EXPECT_EQ(*play, 2) << "once the card is gone the game's buttons work again";
    EXPECT_EQ(*jump, 1);
}

TEST_F(OverlayTest, TheReviewDialogAnswersWithThePlayersPick) {
    // Each pick is a function because the place of a star is known only once the card has been
    // drawn: CentreOf looks it up when the pick is made, not when the table is built.
    struct Case {
        const char* what;
        std::function<void()> pick;
        int answer;
    } cases[] = {
        {"the fourth star clicked", [this] { Click(CentreOf("review.star4")); }, 4},
        {"the 2 key", [this] { Key(SDL_SCANCODE_2); }, 2},
        {"Not now clicked", [this] { Click(CentreOf("review.notnow")); }, DesktopReviewService::kNotNow},
        {"Esc", [this] { Key(SDL_SCANCODE_ESCAPE); }, DesktopReviewService::kNotNow},
    };
    for (const Case& c : cases) {
        // A new service for each case, so an answer or thanks left from the case before cannot
        // show up in this one.
        auto review = std::make_shared<DesktopReviewService>();
        eng().services.review = review;
        auto launch = review->LaunchReviewFlow(review->RequestReviewFlow().result().ticket);
        Frame();
        ASSERT_TRUE(Card()) << c.what;
        EXPECT_EQ(Card()->title, "Enjoying Fangwood?");
        // The point lies inside the Play button's 220 to 420 by 130 to 230, so it shows both that
        // the title is no answer and, by the play count at the end, that the click does not fall
        // through.
        Click({230, 140});  // the dialog's title, over the Play button
        EXPECT_FALSE(launch.IsDone()) << c.what;
        c.pick();
        EXPECT_TRUE(launch.IsDone()) << c.what;
        EXPECT_EQ(review->lastAnswer(), c.answer) << c.what;
        Frame();
        if (c.answer != DesktopReviewService::kNotNow) {  // a star is thanked for a moment
            ASSERT_TRUE(Card()) << c.what;
            EXPECT_EQ(Card()->title, "Thank you!") << c.what;
            EXPECT_TRUE(Card()->buttons.empty()) << c.what;
            // The Frame above drew the thanks and so started their time. Waiting before that draw
            // would not have used any of it up.
            Seconds(static_cast<float>(DesktopReviewService::kThanksSeconds));
            Frame();
        }
        EXPECT_FALSE(Card()) << c.what;
    }
    EXPECT_EQ(*play, 0);
    EXPECT_FALSE(input.quitRequested());

    // An ad shown over the dialog takes the input first.
    auto review = std::make_shared<DesktopReviewService>();
    eng().services.review = review;
    review->LaunchReviewFlow(review->RequestReviewFlow().result().ticket);
    network->ShowInterstitial();
    Frame();
    ASSERT_EQ(Card()->kind, OverlayCard::Kind::Ad);
    // Esc and 3 would each answer the dialog if it were on top. The ad takes both keys and, being
    // still too young to close, stays as it is.
    Key(SDL_SCANCODE_ESCAPE);
    Key(SDL_SCANCODE_3);
    EXPECT_TRUE(review->asking());
    EXPECT_FALSE(review->lastAnswer().has_value());
}

TEST_F(OverlayTest, TheReviewDialogLightsTheStarsUpToTheOneUnderThePointer) {
    REQUIRE_GL_CANVAS(canvas);
    const Rgb kDialog{230, 230, 228}, kLit{255, 194, 31}, kDim{204, 204, 212};
    auto review = std::make_shared<DesktopReviewService>();
    eng().services.review = review;
    review->LaunchReviewFlow(review->RequestReviewFlow().result().ticket);
    Frame();
    ASSERT_TRUE(Card());
    const ScreenRect& panel = Card()->panel;  // left of Not now, where the card's shading is kDialog
    const Vec2 inside{panel.x + 10, panel.y + panel.h * 0.83f};
    EXPECT_TRUE(Near(canvas.Pixel(static_cast<int>(inside.x), static_cast<int>(inside.y)), kDialog))
        << "the dialog stands over the menu";
    const Vec2 third = CentreOf("review.star3");
    // Motion alone, with no button pressed: the next draw gets the pointer's place from the input
    // and lights stars 1 to 3, leaving 4 and 5 dim.
    Mouse(SDL_MOUSEMOTION, third);
    Frame();
    for (int star = 1; star <= DesktopReviewService::kMostStars; ++star) {
        const Vec2 c = CentreOf("review.star" + std::to_string(star));
        EXPECT_TRUE(Near(canvas.Pixel(static_cast<int>(c.x), static_cast<int>(c.y)), star <= 3 ? kLit : kDim))
            << "star " << star;
    }
}

TEST_F(OverlayTest, ABannerTakesABandAtItsEdgeThatTheScreenWidgetsKeepClearOf) {
    REQUIRE_GL_CANVAS(canvas);
    // Buttons on the window's bottom and top edges.
    Button& low = ButtonAt("Low", 0, 0, 200, 60);
    Button& high = ButtonAt("High", 0, 0, 200, 60);
    // Anchored and pivoted at the top left corner, so it touches the top edge as the other button
    // touches the bottom. Each is in the way of one of the two bands.
    high.rect = {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {200, 60}};
    Frame();
    const auto placedOf = [&](const Button& b) { return FindPlaced(canvas.placed(), &b)->rect; };
    // Checked before a banner loads: it shows that the buttons really stand on the edges, so
    // clearing the band later means that they moved.
    ASSERT_EQ(placedOf(low).y + placedOf(low).h, kH);
    ASSERT_EQ(placedOf(high).y, 0);

    for (BannerPosition position : {BannerPosition::Bottom, BannerPosition::Top}) {
        const bool top = position == BannerPosition::Top;
        // The second round replaces the bottom band with one at the top, as bannerBand then starts
        // at 0.
        network->LoadBanner(position, "test");
        Frame();
        ASSERT_TRUE(canvas.overlays().banner);
        const ScreenRect band = canvas.overlays().bannerBand;
        const ScreenRect banner = *canvas.overlays().banner;
        EXPECT_EQ(band.y, top ? 0 : kH - band.h);
        EXPECT_NEAR(band.h, 25, 0.5f) << "50 reference pixels at half scale";
        EXPECT_TRUE(
            Near(canvas.Pixel(static_cast<int>(banner.Centre().x), static_cast<int>(banner.y + 2)), kBanner));
        // Goes over all placed widgets, Play included. With a band about 25 high, they end by
        // about y 335 when it is at the bottom and start no higher than about 25 when it is at the
        // top.
        for (const PlacedWidget& p : canvas.placed()) {
            if (top)
                EXPECT_GE(p.rect.y, band.y + band.h) << p.widget->object().name;
            else
                EXPECT_LE(p.rect.y + p.rect.h, band.y + 0.01f) << p.widget->object().name;
        }
    }
}

}  // namespace
}  // namespace fw::testing
