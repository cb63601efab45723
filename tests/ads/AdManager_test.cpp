/*
 * Drives AdManager through a scripted ad service, whose events the tests send by hand, and in one
 * test through a simulated network that runs on engine time. A request stores its code in the
 * static typeOfReward, and a reward report pays that code through the fake table to a counter on
 * FakeScreen. The tests follow that code through closing, failure, duplicate reports and scene
 * changes, along with the service's pause flag. Because the code is static, it belongs to no
 * single manager.
 */
#include "ads/AdManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "ads/RewardDispatch.h"
#include "backends/SimulatedAdNetwork.h"
#include "engine/Log.h"
#include "engine/ScriptedAdService.h"
#include "support/EngineTest.h"
#include "support/Spawn.h"

namespace {

// Stands in for the screens whose handlers the codes name.
class FakeScreen : public fw::Component {
public:
    // Each new screen overwrites this handle, so a reward goes to the one created last.
    static inline fw::Handle<FakeScreen> instance;
    int revives = 0;
    int doubles = 0;
    void OnCreated() override { instance = HandleTo<FakeScreen>(); }
    void Revive() { ++revives; }
    void DoubleReward() { ++doubles; }
};

// A function-local static, because managers hold a pointer to the table and it must outlive them.
const RewardDispatch& FakeTable() {
    static const RewardDispatch table({
        RewardHandler::On<FakeScreen>(1, "FakeScreen.Revive", &FakeScreen::Revive),
        RewardHandler::On<FakeScreen>(2, "FakeScreen.DoubleReward", &FakeScreen::DoubleReward),
    });
    return table;
}

class AdManagerTest : public fw::testing::EngineTest {
protected:
    AdManagerTest() {
        // The service goes in before any manager is spawned, so the manager finds it at its start.
        // Member initialisers run before this body, so ads_ is already set.
        eng().services.ads = ads_;
        screen_ = &fw::testing::Spawn<FakeScreen>(eng(), "screen");
    }
    AdManager& MakeManager(bool useBanner = false,
                           AdManager::BannerPositions position = AdManager::BannerPositions::BOTTOM) {
        // The fields are filled in the callback, ahead of the frame below in which Start reads
        // them.
        AdManager& m = fw::testing::Spawn<AdManager>(eng(), "ads", [&](AdManager& a) {
            a.androidAppKey = "app-key";
            a.useBanner = useBanner;
            a.bannerPosition = position;
            a.rewardDispatch = &FakeTable();
        });
        Frames(1);  // Start
        return m;
    }
    std::shared_ptr<fw::ScriptedAdService> ads_ = std::make_shared<fw::ScriptedAdService>();
    FakeScreen* screen_ = nullptr;
};

TEST_F(AdManagerTest, StartsTheServiceWithTheKeyAndLogsItsVersion) {
    MakeManager();
    EXPECT_EQ(ads_->initKeys, std::vector<std::string>{"app-key"});
    EXPECT_TRUE(fw::Log::HasDebugLine("ad service plug-in version scripted 0.1"));
    // The key may be handed to the service but must not appear in any debug line.
    for (const auto& line : fw::Log::DebugLines()) EXPECT_EQ(line.find("app-key"), std::string::npos) << line;
}

TEST_F(AdManagerTest, BannerFollowsItsSwitchAndPosition) {
    // Position 2 matches neither TOP nor BOTTOM and must give no banner, even with the switch on.
    struct Case {
        bool useBanner;
        int position;
        const char* placement;  // nullptr: no banner
        fw::BannerPosition where;
    } cases[] = {
        {true, 1, "BOTTOM", fw::BannerPosition::Bottom},
        {true, 0, "TOP", fw::BannerPosition::Top},
        {false, 1, nullptr, {}},
        {false, 0, nullptr, {}},
        {true, 2, nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.useBanner) + " " + std::to_string(c.position));
        // Managers of earlier cases stay alive, so the list is emptied to leave only what this
        // case's manager asks for.
        ads_->banners.clear();
        MakeManager(c.useBanner, static_cast<AdManager::BannerPositions>(c.position));
        if (!c.placement) {
            EXPECT_TRUE(ads_->banners.empty());
            continue;
        }
        ASSERT_EQ(ads_->banners.size(), 1u);
        EXPECT_EQ(ads_->banners[0].placementName, c.placement);
        EXPECT_EQ(ads_->banners[0].position, c.where);
    }
}

TEST_F(AdManagerTest, RequestWithoutNetworkOnlyWritesItsDebugLine) {
    MakeManager();
    // A marker value: finding 5 afterwards proves that the refused request did not store its own
    // code. Both kinds of ad are made available below, so only the missing network can stop it.
    AdManager::typeOfReward = 5;
    ads_->rewardedAvailable = true;
    ads_->interstitialReady = true;
    eng().device.reachability = fw::NetworkReachability::NotReachable;
    // Drops the start-up lines, since the log is compared as a whole below.
    fw::Log::Clear();

    AdManager::Rewardad(2);

    EXPECT_EQ(fw::Log::DebugLines(), std::vector<std::string>{"2    Reward"});
    EXPECT_EQ(ads_->rewardedShows + ads_->interstitialShows + ads_->interstitialLoads, 0);
    EXPECT_TRUE(ads_->pauseFlags.empty());
    EXPECT_EQ(AdManager::typeOfReward, 5);
}

TEST_F(AdManagerTest, NoVideoFallsBackToAnInterstitialAndPaysNothing) {
    MakeManager();
    ads_->interstitialReady = true;
    AdManager::Rewardad(2);
    EXPECT_EQ(ads_->rewardedShows, 0);
    EXPECT_EQ(ads_->interstitialShows, 1);
    EXPECT_EQ(AdManager::typeOfReward, 0);
    EXPECT_TRUE(fw::Log::HasDebugLine("no rewarded video available"));

    // The video turning up later does not pay for that request.
    ads_->SendAvailabilityChanged(true);
    // The fallback left the code at 0, so this late report has nothing to pay.
    ads_->SendRewarded();
    ads_->SendClosed();
    EXPECT_EQ(screen_->doubles, 0);
}

TEST_F(AdManagerTest, FirstInterstitialRequestLoadsAndTheNextShows) {
    AdManager& m = MakeManager();
    m.ShowInterstitialAd();
    EXPECT_EQ(ads_->interstitialLoads, 1);
    EXPECT_EQ(ads_->interstitialShows, 0);
    EXPECT_TRUE(fw::Log::HasDebugLine("no interstitial ready; loading one"));
    // The test never sets interstitialReady; the load made by the first request is what lets this
    // one show.
    m.ShowInterstitialAd();
    EXPECT_EQ(ads_->interstitialShows, 1);
}

TEST_F(AdManagerTest, CloseClearsOnlyAPendingRevive) {
    // Code 1 is the revive. Closed first, it goes from 1 to 0 and the later reward report pays
    // nothing; code 2 survives the close and is still paid. Either order must end with code 0 and
    // no pause.
    struct Case {
        int code;
        bool closeFirst;
        int revives, doubles;
    } cases[] = {
        {1, false, 1, 0},
        {1, true, 0, 0},
        {2, false, 0, 1},
        {2, true, 0, 1},
    };
    MakeManager();
    ads_->rewardedAvailable = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + (c.closeFirst ? " closed first" : " rewarded first"));
        // The screen is shared by all cases, so its counters start again from zero.
        screen_->revives = screen_->doubles = 0;
        AdManager::Rewardad(c.code);
        EXPECT_EQ(AdManager::typeOfReward, c.code);
        if (c.closeFirst) ads_->SendClosed();
        ads_->SendRewarded();
        if (!c.closeFirst) ads_->SendClosed();
        EXPECT_EQ(screen_->revives, c.revives);
        EXPECT_EQ(screen_->doubles, c.doubles);
        EXPECT_EQ(AdManager::typeOfReward, 0);
        EXPECT_FALSE(ads_->paused());
    }
}

TEST_F(AdManagerTest, DuplicatedRewardReportFromTwoManagersPaysOnce) {
    AdManager& first = MakeManager();
    AdManager& second = MakeManager();
    EXPECT_EQ(AdManager::instance.Get(), &first);  // a live instance stays in place
    // Both managers listen, so one report arrives twice. The first delivery pays code 2 and sets
    // it to 0; the second finds 0 and only logs.
    EXPECT_EQ(ads_->subscriberCount(), 2u);
    (void)second;
    ads_->rewardedAvailable = true;
    AdManager::Rewardad(2);
    ads_->SendRewarded();
    EXPECT_EQ(screen_->doubles, 1);
    EXPECT_EQ(AdManager::typeOfReward, 0);
    EXPECT_TRUE(fw::Log::HasDebugLine("Reward 0: no handler, nothing paid"));
}

TEST_F(AdManagerTest, PauseFlagAfterEachKindOfShow) {
    AdManager& m = MakeManager();
    ads_->rewardedAvailable = true;

    m.ShowRewardedVideoAd(2);
    EXPECT_EQ(ads_->pauseFlags, std::vector<bool>{true});
    // A failed show neither resumes nor clears the code, so the reward report sent afterwards
    // still finds code 2 and lifts the pause.
    ads_->SendShowFailed({509, "No ads to show"});
    EXPECT_TRUE(ads_->paused()) << "a failed show stays paused";
    EXPECT_EQ(AdManager::typeOfReward, 2) << "and keeps its code";
    EXPECT_TRUE(fw::Log::HasDebugLine("rewarded video show failed: 509 No ads to show"));

    ads_->SendRewarded();
    EXPECT_FALSE(ads_->paused());

    ads_->interstitialReady = true;
    m.ShowInterstitialAd();
    EXPECT_TRUE(ads_->paused()) << "an interstitial stays paused";
    // No reward or close event is sent for the interstitial here; the engine's resume alone clears
    // the flag.
    eng().SendApplicationPause(false);
    EXPECT_FALSE(ads_->paused()) << "until the engine reports a resume";

    // Code 9 has no row in the table, so it stays pending, yet the report must still resume the
    // application.
    AdManager::typeOfReward = 9;
    ads_->SendRewarded();
    EXPECT_FALSE(ads_->paused()) << "an unknown code still resumes";
    EXPECT_EQ(AdManager::typeOfReward, 9);
}

TEST_F(AdManagerTest, RemovedManagersHearNoEvents) {
    AdManager& m = MakeManager();
    // Subscriptions follow the enabled state: 1 becomes 0, then 1 again, and 0 once the object is
    // destroyed.
    m.SetEnabled(false);
    EXPECT_EQ(ads_->subscriberCount(), 0u);
    m.SetEnabled(true);
    EXPECT_EQ(ads_->subscriberCount(), 1u);
    eng().Destroy(m.object());
    Frames(1);
    EXPECT_EQ(ads_->subscriberCount(), 0u);
    // A payable code with a live screen: only the absence of a listening manager keeps the count
    // at 0.
    AdManager::typeOfReward = 2;
    ads_->SendRewarded();
    EXPECT_EQ(screen_->doubles, 0);
    EXPECT_FALSE(AdManager::instance);
}

TEST_F(AdManagerTest, PendingCodeOutlivesTheManagersScene) {
    eng().RegisterScene("menu", [](fw::Engine& e) {
        fw::testing::Spawn<FakeScreen>(e, "screen");
        fw::testing::Spawn<AdManager>(e, "ads", [](AdManager& a) { a.rewardDispatch = &FakeTable(); });
    });
    eng().LoadSceneNow("menu");
    Frames(1);
    ads_->rewardedAvailable = true;
    AdManager::Rewardad(2);
    // The code survives the reload because it is static. The check below uses
    // FakeScreen::instance, since the screen that was there at the request has been replaced.
    eng().LoadSceneNow("menu");  // the screen and the manager are replaced while the video plays
    Frames(1);
    ASSERT_TRUE(FakeScreen::instance);
    ads_->SendRewarded();
    EXPECT_EQ(FakeScreen::instance->doubles, 1);
    EXPECT_EQ(AdManager::typeOfReward, 0);
}

TEST_F(AdManagerTest, WithTheSimulatedNetworkARevivePaysOnlyWhenRewardedBeforeClosed) {
    struct Case {
        bool closedBeforeRewarded;
        int code;
        int revives, doubles;
    } cases[] = {{false, 1, 1, 0}, {true, 1, 0, 0}, {true, 2, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + (c.closedBeforeRewarded ? " closed first" : " rewarded first"));
        // Installed before the manager is made, so that the manager starts with this network and
        // not the scripted service.
        auto net = fw::InstallSimulatedAds(
            eng(),
            {.loadDelaySeconds = 1, .adLengthSeconds = 4, .closedBeforeRewarded = c.closedBeforeRewarded});
        AdManager& m = MakeManager();
        // Just past the 1 second load, so a video is ready. The wait of 4.1 seconds below likewise
        // passes the 4 second ad and its closing events.
        Seconds(1.1f);
        screen_->revives = screen_->doubles = 0;
        AdManager::Rewardad(c.code);
        EXPECT_TRUE(net->applicationPaused());
        Seconds(4.1f);
        EXPECT_EQ(screen_->revives, c.revives);
        EXPECT_EQ(screen_->doubles, c.doubles);
        EXPECT_FALSE(net->applicationPaused());
        // A live instance keeps its place, so this manager must be gone before the next case makes
        // its own.
        eng().Destroy(m.object());
        Frames(1);
    }
}

TEST_F(AdManagerTest, RequestWithoutAManagerShowsNothing) {
    // The request is static and can be called with no manager alive; it still writes its line but
    // reaches no ad.
    AdManager::Rewardad(3);
    EXPECT_TRUE(fw::Log::HasDebugLine("3    Reward"));
    EXPECT_EQ(ads_->rewardedShows + ads_->interstitialLoads, 0);
}

}  // namespace
