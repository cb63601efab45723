/*
 * Drives the simulated ad network through the engine's frames and compares the reports it sends,
 * in order, with what each setting should produce. Most tests install a network with short times,
 * start it with Init, let engine time pass until an ad is loaded, then show it and look at the
 * recorded events. Videos load by themselves after Init and after a show, while interstitials load
 * only on request. Reports arrive as frames run and not inside the show call, so a test must let
 * time pass before it checks them.
 */
#include "backends/SimulatedAdNetwork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "support/EngineTest.h"

namespace {

class SimulatedAdNetworkTest : public fw::testing::EngineTest {
protected:
    // Settings that a test does not name keep their defaults. The callbacks are subscribed before
    // the test calls Init, so even the first availability report is recorded.
    std::shared_ptr<fw::SimulatedAdNetwork> Install(fw::SimulatedAdSettings s = {}) {
        auto net = fw::InstallSimulatedAds(eng(), s);
        fw::RewardedVideoCallbacks c;
        c.availabilityChanged = [this](bool on) { events_.push_back(on ? "available" : "unavailable"); };
        c.opened = [this] { events_.push_back("opened"); };
        c.started = [this] { events_.push_back("started"); };
        c.ended = [this] { events_.push_back("ended"); };
        c.rewarded = [this](const fw::AdPlacement&) { events_.push_back("rewarded"); };
        c.closed = [this] { events_.push_back("closed"); };
        c.showFailed = [this](const fw::AdError& e) {
            events_.push_back("failed " + std::to_string(e.code));
        };
        // The subscription is kept in the fixture so that it lasts beyond this function. A second
        // Install in the same test replaces it.
        subscription_ = net->SubscribeRewardedVideo(std::move(c));
        return net;
    }
    // The events without the availability reports, which come and go with every load.
    std::vector<std::string> ShowEvents() const {
        std::vector<std::string> out;
        for (const auto& e : events_)
            if (e != "available" && e != "unavailable") out.push_back(e);
        return out;
    }
    std::vector<std::string> events_;
    // Declared after events_ and therefore destroyed before it, while the list that the callbacks
    // write to still exists.
    fw::AdSubscription subscription_;
};

TEST_F(SimulatedAdNetworkTest, VideoLoadsAfterItsDelayAndReportsInOrder) {
    auto net = Install({.loadDelaySeconds = 2, .adLengthSeconds = 5});
    net->Init("secret-key");
    // The load takes 2 seconds: at 1.9 there must be nothing yet, and at 2.1 the video must be
    // there.
    Seconds(1.9f);
    EXPECT_FALSE(net->IsRewardedVideoAvailable());
    Seconds(0.2f);
    ASSERT_TRUE(net->IsRewardedVideoAvailable());

    net->ShowRewardedVideo();
    EXPECT_EQ(events_, std::vector<std::string>{"available"}) << "nothing is delivered inside the call";
    eng().time.timeScale = 0;  // a revive panel stops game time; the ad runs on real time
    Frames(1);
    EXPECT_EQ(net->showing(), fw::SimulatedAdNetwork::AdKind::RewardedVideo);
    // Just past the 5 second length. Game time stands still, so an ad that ran on scaled time
    // would not have ended.
    Seconds(5.1f);
    EXPECT_EQ(events_, (std::vector<std::string>{"available", "unavailable", "opened", "started", "ended",
                                                 "rewarded", "closed"}));
    EXPECT_EQ(net->showing(), fw::SimulatedAdNetwork::AdKind::None);
    // The second load needs its full 2 seconds again, counted from the show that just finished.
    Seconds(2.1f);
    EXPECT_TRUE(net->IsRewardedVideoAvailable()) << "the next video loads after a show";
    // The key given to Init must not turn up in the debug log.
    for (const auto& line : fw::Log::DebugLines()) EXPECT_EQ(line.find("secret-key"), std::string::npos);
}

TEST_F(SimulatedAdNetworkTest, ClosedBeforeRewardedSwapsTheLastTwoReports) {
    auto net = Install({.loadDelaySeconds = 0, .adLengthSeconds = 1, .closedBeforeRewarded = true});
    net->Init("k");
    // With no load delay a single frame is enough for the video to become available.
    Frames(1);
    net->ShowRewardedVideo();
    Seconds(1.1f);
    EXPECT_EQ(ShowEvents(), (std::vector<std::string>{"opened", "started", "ended", "closed", "rewarded"}));
}

TEST_F(SimulatedAdNetworkTest, ClosingEarlyPaysNothing) {
    auto net = Install({.loadDelaySeconds = 0, .adLengthSeconds = 5});
    net->Init("k");
    Frames(1);
    net->ShowRewardedVideo();
    Seconds(1);
    net->CloseShownAd();
    // Runs well past the 5 second length, so an end or a reward that still came after the early
    // close would be caught.
    Seconds(6);
    EXPECT_EQ(ShowEvents(), (std::vector<std::string>{"opened", "started", "closed"}));
}

TEST_F(SimulatedAdNetworkTest, WithAPlayerToCloseItAnAdStaysUpAtItsEndUntilClosed) {
    struct Case {
        const char* what;
        bool video;
        bool closedBeforeRewarded;
        // Compared with the 5 second ad length: a larger value closes the ad after its end, a
        // smaller one closes it early and leaves atEnd unchecked.
        float closeAt;  // seconds into the show
        std::vector<std::string> atEnd, afterClose;
    } cases[] = {
        {"a video pays at its end and reports closed on the button",
         true,
         false,
         6,
         {"opened", "started", "ended", "rewarded"},
         {"opened", "started", "ended", "rewarded", "closed"}},
        {"a network that closes before it pays does both on the button",
         true,
         true,
         6,
         {"opened", "started", "ended"},
         {"opened", "started", "ended", "closed", "rewarded"}},
        {"a video closed early pays nothing", true, false, 2, {}, {"opened", "started", "closed"}},
        {"an interstitial waits too, with no video reports", false, false, 6, {}, {}},
    };
    for (const Case& c : cases) {
        events_.clear();
        auto net = Install({.loadDelaySeconds = 0,
                            .adLengthSeconds = 5,
                            .closedBeforeRewarded = c.closedBeforeRewarded,
                            .waitsForClose = true});
        net->Init("k");
        // Requested in every case for simplicity; the video needs no request, since Init starts
        // its load.
        net->LoadInterstitial();
        Frames(1);
        c.video ? net->ShowRewardedVideo() : net->ShowInterstitial();
        const auto kind = c.video ? fw::SimulatedAdNetwork::AdKind::RewardedVideo
                                  : fw::SimulatedAdNetwork::AdKind::Interstitial;
        // For closeAt 6 the state is checked at 5.5 seconds, after the end but before the button,
        // and the remaining 0.5 seconds run afterwards. The ad must still be showing with no time
        // left and the engine still covered.
        if (c.closeAt > 5) {
            Seconds(5.5f);
            EXPECT_EQ(ShowEvents(), c.atEnd) << c.what;
            EXPECT_EQ(net->showing(), kind) << c.what;
            EXPECT_EQ(net->secondsLeft(), 0) << c.what;
            EXPECT_TRUE(eng().covered()) << c.what;
            Seconds(c.closeAt - 5.5f);
        } else {
            Seconds(c.closeAt);
        }
        net->CloseShownAd();
        // Longer than the whole ad, so a report sent a second time or too late would appear in the
        // list.
        Seconds(6);
        EXPECT_EQ(ShowEvents(), c.afterClose) << c.what;
        EXPECT_EQ(net->showing(), fw::SimulatedAdNetwork::AdKind::None) << c.what;
        EXPECT_FALSE(eng().covered()) << c.what;
    }
}

TEST_F(SimulatedAdNetworkTest, NoFillMeansNothingToShow) {
    auto net = Install({.fillRate = 0, .loadDelaySeconds = 1});
    net->Init("k");
    net->LoadInterstitial();
    Seconds(5);
    EXPECT_FALSE(net->IsRewardedVideoAvailable());
    EXPECT_FALSE(net->IsInterstitialReady());
    net->ShowRewardedVideo();
    net->ShowInterstitial();
    Frames(1);
    // Only the video reports that it could not be shown. The interstitial stays silent here, and
    // no availability report is sent because nothing ever loaded.
    EXPECT_EQ(events_, std::vector<std::string>{"failed 509"});
    EXPECT_EQ(net->showing(), fw::SimulatedAdNetwork::AdKind::None);
}

TEST_F(SimulatedAdNetworkTest, InterstitialLoadsOnRequestAndRunsItsLength) {
    auto net = Install({.loadDelaySeconds = 1, .adLengthSeconds = 3});
    net->LoadInterstitial();
    Seconds(2);
    EXPECT_FALSE(net->IsInterstitialReady()) << "nothing loads before the network is started";
    net->Init("k");
    // The request made before Init was dropped and not queued, so it has to be made again.
    net->LoadInterstitial();
    Seconds(1.1f);
    ASSERT_TRUE(net->IsInterstitialReady());
    net->ShowInterstitial();
    // The loaded ad is used up inside the call itself, before any frame runs.
    EXPECT_FALSE(net->IsInterstitialReady());
    Seconds(2);
    EXPECT_EQ(net->showing(), fw::SimulatedAdNetwork::AdKind::Interstitial);
    // 3 seconds minus the 2 that have passed; the tolerance allows for time moving in whole
    // frames.
    EXPECT_NEAR(net->secondsLeft(), 1, 0.05);
    Seconds(1.1f);
    EXPECT_EQ(net->showing(), fw::SimulatedAdNetwork::AdKind::None);
    // This one report comes from the video that Init loads on its own.
    EXPECT_EQ(events_, std::vector<std::string>{"available"}) << "interstitials send no video events";
}

TEST_F(SimulatedAdNetworkTest, PartialFillIsRepeatableFromTheSeed) {
    auto fills = [&](std::uint32_t seed) {
        auto net = fw::InstallSimulatedAds(eng(), {.fillRate = 0.5f, .loadDelaySeconds = 0.1f, .seed = seed});
        net->Init("k");
        std::string pattern;
        // Each round waits 0.15 seconds for a load of 0.1 and notes whether an ad came. Showing
        // and closing it at once uses it up, so the next round depends on a new load.
        for (int i = 0; i < 12; ++i) {
            net->LoadInterstitial();
            Seconds(0.15f);
            pattern += net->IsInterstitialReady() ? '1' : '0';
            net->ShowInterstitial();
            net->CloseShownAd();
        }
        return pattern;
    };
    const std::string a = fills(7);
    EXPECT_EQ(a, fills(7));
    // With half the loads filled, both outcomes must occur. Without these checks a network that
    // ignored the rate would also repeat itself.
    EXPECT_NE(a.find('0'), std::string::npos);
    EXPECT_NE(a.find('1'), std::string::npos);
}

TEST_F(SimulatedAdNetworkTest, AReplacedNetworkStopsAdvancing) {
    auto net = Install({.loadDelaySeconds = 1});
    net->Init("k");
    // The test's own pointer keeps the network alive, so what is checked is that the engine no
    // longer advances it: the video would otherwise be there after 1 second.
    eng().services.ads.reset();
    Seconds(2);
    EXPECT_FALSE(net->IsRewardedVideoAvailable());
}

}  // namespace
