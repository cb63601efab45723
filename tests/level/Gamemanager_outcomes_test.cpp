// Eating, the revive offer, and every way out of a level play, driven through the scene's buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Image.h"
#include "hunt/WolfHealth.h"
#include "level/LevelTest.h"
#include "level/ReviveUI.h"
#include "progress/Game_Money.h"
#include "progress/MyGlobalValues.h"
#include "settings/Vibrationscript.h"

namespace fw::testing {
namespace {

class GamemanagerOutcomesTest : public LevelTest {
protected:
    // The eat button as an eat zone offers it.
    void Eat() {
        Obj("EatBtn").SetActive(true);
        ASSERT_TRUE(Tap("EatBtn"));
    }
    // Stores the balance and then has Game_Money take it up. The tests call it after Play, when
    // the instance belongs to the running scene, and before the offer opens, because the pay
    // button's caption shows the balance.
    void SetCoins(int coins) {
        prefs().SetInt(PrefKeys::Money, coins);
        Game_Money::instance->MoneyUpdate();
    }
    // Skips the death itself and waits out the 3 s before the offer. Game time stands still once
    // the offer is up.
    void OpenReviveOffer() {
        gm().ReviveFun();
        Seconds(3.1f);
        ASSERT_TRUE(Shown("RevivePanel"));
    }
};

TEST_F(GamemanagerOutcomesTest, TheFifthEatOfFiveCompletesTheLevelWhileItsClosingSequenceRuns) {
    Vibrationscript::vibrationStatus = "true";
    Play(4);  // five animals
    for (int i = 0; i < 4; ++i) Eat();
    // Longer than the 3 s between a completing eat and its panel, so a level that completed one
    // animal too early would show it here. The fourth eat's closing sound is over as well, which
    // keeps the sound count below steady.
    Seconds(4);
    EXPECT_FALSE(Shown("CompletePanel"));
    const int soundsBefore = EatSoundPlays();

    Eat();
    EXPECT_EQ(MyGlobalValues::enemyKilled.get(), 5);
    EXPECT_EQ(Get<Text>("AnimalKilled").text, "5");
    EXPECT_TRUE(Shown("AchievementPanel"));
    EXPECT_FALSE(Shown("UiPanel"));
    EXPECT_FALSE(Shown("MapCanvas"));
    EXPECT_EQ(prefs().GetString(PrefKeys::Revive), "No");
    // One for each eat, the four earlier ones included.
    EXPECT_EQ(haptics->heavyImpacts(), 5);
    EXPECT_TRUE(Log::HasDebugLine("safasfsafasfa"));
    EXPECT_EQ(EatSoundPlays(), soundsBefore + 1);

    Seconds(2.05f);  // the eat's closing: the second sound and the bar put away
    EXPECT_EQ(EatSoundPlays(), soundsBefore + 2);
    EXPECT_FALSE(Shown("AchievementPanel"));
    EXPECT_FALSE(Shown("CompletePanel"));
    // 3.05 s after the last eat, just past the panel's 3 s delay.
    Seconds(1);
    EXPECT_TRUE(Shown("CompletePanel"));
}

TEST_F(GamemanagerOutcomesTest, TheBarMovesAfterOneSecondTowardsTheCountAndAKillPastTheTargetNeverCompletes) {
    // Set before the play starts, because a load with "Yes" carries the count over. The next eat
    // then makes 2 against a target of 1.
    MyGlobalValues::enemyKilled = 1;
    Play(0, 0, "Yes");  // one animal, already counted before the revive
    Slider& bar = Get<Slider>("AchievementSlider");
    // As loaded, the bar would run from the carried count 1 to the target 1 and leave no room for
    // 2.
    bar.minValue = 0;  // widen the bar so the move can be seen past the target
    bar.maxValue = 5;
    Eat();
    Seconds(0.9f);
    EXPECT_FLOAT_EQ(bar.value(), 1);
    Seconds(2.5f);
    EXPECT_NEAR(bar.value(), 2, 0.05f);
    EXPECT_EQ(MyGlobalValues::enemyKilled.get(), 2);
    // More than 6 s since the eat, well past the 3 s a completion would take.
    Seconds(3);
    EXPECT_FALSE(Shown("CompletePanel"));
}

TEST_F(GamemanagerOutcomesTest, TheReviveOfferComesThreeSecondsAfterDeathAndItsCountdownRunsInRealTime) {
    Play(3);
    ads->interstitialReady = true;
    Get<WolfHealth>("Wolf0").TakeDamage(1000);
    EXPECT_FALSE(Shown("UiPanel"));
    Seconds(2.9f);
    EXPECT_FALSE(Shown("RevivePanel"));
    Seconds(0.2f);
    ASSERT_TRUE(Shown("RevivePanel"));
    EXPECT_EQ(eng().time.timeScale, 0);

    Seconds(2.5f);
    // Half the countdown is gone after about 2.5 s of its 5 s. Game time is stopped here, so the
    // fill can only move if it runs on real time.
    EXPECT_NEAR(Get<Image>("ReviveFill").fillAmount(), 0.5f, 0.05f);
    EXPECT_FALSE(Shown("FailedPanel"));
    // 5.1 s in all since the offer was seen, just past the end of the countdown.
    Seconds(2.6f);
    EXPECT_FALSE(Shown("RevivePanel"));
    EXPECT_TRUE(Shown("FailedPanel"));
    EXPECT_EQ(eng().time.timeScale, 0);
    EXPECT_TRUE(Logged("levelNo_003__Fail"));
    Seconds(6.1f);  // the failed panel's interstitial, in real time behind the stopped game
    EXPECT_EQ(ads->interstitialShows, 1);
}

TEST_F(GamemanagerOutcomesTest, GivingUpEndsTheCountdownWithoutItsOwnFailAndShowsTheFailedPanel) {
    Play(3);
    OpenReviveOffer();
    ASSERT_TRUE(Tap("GiveUpBtn"));
    EXPECT_FALSE(Shown("RevivePanel"));
    EXPECT_TRUE(Shown("FailedPanel"));
    EXPECT_EQ(prefs().GetString(PrefKeys::Revive), "No");
    // Matches the target of level 3, which is four animals, and not the kills, of which there are
    // none.
    EXPECT_EQ(Get<Text>("FailStat1").text, "4X");
    EXPECT_EQ(eng().time.timeScale, 0);
}

TEST_F(GamemanagerOutcomesTest, TheCoinReviveNeedsAHundredCoins) {
    struct Case {
        int coins;
        bool revived;
        int coinsAfter;
    };
    for (const Case& c : {Case{100, true, 0}, Case{99, false, 99}}) {
        Play(3);
        SetCoins(c.coins);
        OpenReviveOffer();
        // Goes empty when the scene reload destroys this controller, which is how the check below
        // tells a revive from an offer that stayed open. Asking gm() again would find the new
        // controller.
        Handle<Gamemanager> before = gm().HandleTo<Gamemanager>();
        Log::Clear();
        ASSERT_TRUE(Tap("ReviveCoinsBtn"));
        // The reload takes effect in the next frame, not inside the tap.
        Frames(1);
        EXPECT_EQ(prefs().GetInt(PrefKeys::Money), c.coinsAfter) << c.coins;
        EXPECT_EQ(prefs().GetString(PrefKeys::Revive), c.revived ? "Yes" : "No") << c.coins;
        EXPECT_EQ(!before, c.revived) << "reloaded, " << c.coins;
        EXPECT_EQ(Log::HasDebugLine("not enough Cash"), !c.revived);
        EXPECT_EQ(Shown("NotEnoughPanel"), !c.revived);
        EXPECT_EQ(Shown("RevivePanel"), !c.revived);
        // A revived load runs at normal speed, while a refused payment leaves the game stopped
        // behind the offer.
        EXPECT_EQ(eng().time.timeScale, c.revived ? 1 : 0);
    }
}

// The notice belongs to the offer: however the offer ends, the notice goes with it and never stays on
// top of the failed panel.
TEST_F(GamemanagerOutcomesTest, TheNotEnoughNoticeClosesWithTheOffer) {
    struct Case {
        const char* how;
        std::function<void()> end;
    };
    // The first way out waits past the 5 s countdown and the second gives up through
    // ReviveUI::Revive(), which closes the offer despite its name. Each runs only after the notice
    // is up.
    const Case cases[] = {
        {"the countdown runs out beneath it", [&] { Seconds(5.1f); }},
        {"the offer is given up", [&] { Get<Quillmere::ReviveUI>("RevivePanel").Revive(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Play(3);
        SetCoins(40);
        OpenReviveOffer();
        ASSERT_TRUE(Tap("ReviveCoinsBtn"));
        ASSERT_TRUE(Shown("NotEnoughPanel"));
        c.end();
        Frames(1);
        EXPECT_FALSE(Shown("RevivePanel"));
        EXPECT_FALSE(Shown("NotEnoughPanel"));
    }
}

TEST_F(GamemanagerOutcomesTest, ThePayButtonSetsThePriceAgainstTheBalanceWhenItFallsShort) {
    // 100 is the edge: exactly enough coins keep the plain caption, and one coin fewer adds the
    // balance.
    for (auto [coins, caption] :
         {std::pair{150, "Pay 100 coins"}, std::pair{100, "Pay 100 coins"},
          std::pair{99, "Pay 100 coins (you have 99)"}, std::pair{0, "Pay 100 coins (you have 0)"}}) {
        Play(3);
        SetCoins(coins);
        OpenReviveOffer();
        EXPECT_EQ(Obj("ReviveCoinsBtn").GetComponentInChildren<Text>()->text, caption) << coins;
    }
}

TEST_F(GamemanagerOutcomesTest, ARevivedLoadKeepsTheKillCountAndTheNextEatCountsOnFromIt) {
    Play(4);
    Eat();
    Eat();
    SetCoins(500);
    // The offer is opened directly, with the two eats already counted. That count has to outlive
    // the reload, which builds a new controller and puts the wolf back at its start.
    OpenReviveOffer();
    ASSERT_TRUE(Tap("ReviveCoinsBtn"));
    Frames(1);
    EXPECT_EQ(Get<Text>("AnimalKilled").text, "2");
    EXPECT_TRUE(Shown("UiPanel"));
    EXPECT_EQ(Obj("Wolf0").position(), StartOfLevel(4));
    Eat();
    EXPECT_EQ(Get<Text>("AnimalKilled").text, "3");
}

TEST_F(GamemanagerOutcomesTest, NextGoesToTheWolfChoiceAfterEveryThirdLevelElseToLevelSelection) {
    struct Case {
        int won;
        const char* scene;
    };
    // The wolf choice follows level numbers that divide by 3, except 0: 3, 6 and 27 go there,
    // while 4 and 29 do not.
    for (const Case& c : {Case{0, "ThemeLevel"}, Case{3, "AnimalSelection"}, Case{6, "AnimalSelection"},
                          Case{27, "AnimalSelection"}, Case{4, "ThemeLevel"}, Case{29, "ThemeLevel"}}) {
        Play(c.won);
        // Cleared first, so the "No" checked below must come from Nextbtn itself.
        prefs().SetString(PrefKeys::Revive, "");
        gm().Nextbtn();
        Frames(1);
        EXPECT_EQ(eng().activeSceneName(), c.scene) << c.won;
        EXPECT_EQ(prefs().GetString(PrefKeys::Revive), "No");
        // Next leaves the stored level at the one just won.
        EXPECT_EQ(prefs().GetInt(PrefKeys::levelNo), c.won);
    }
}

TEST_F(GamemanagerOutcomesTest, HomeAbandonsTheLevelEvenAfterItWasWon) {
    Play(0);
    // Level 0 has a single animal, so one eat wins it.
    Eat();
    Seconds(3.1f);
    ASSERT_TRUE(Shown("CompletePanel"));
    ASSERT_TRUE(Tap("CompleteHomeBtn"));
    Frames(1);
    EXPECT_EQ(eng().activeSceneName(), "main");
    EXPECT_TRUE(Logged("Abandon"));
    EXPECT_TRUE(Log::HasDebugLine("Abandon"));
    EXPECT_EQ(prefs().GetString(PrefKeys::Revive), "No");
}

TEST_F(GamemanagerOutcomesTest, EveryExitFromTheStoppedFailedPanelRestartsTime) {
    for (const char* exit : {"RestartBtn", "FailHomeBtn"}) {
        Play(2);
        gm().GameoverFun();
        // Makes sure time really was stopped; otherwise the check after the exit would pass
        // without the exit doing anything.
        ASSERT_EQ(eng().time.timeScale, 0);
        ASSERT_TRUE(Tap(exit));
        Frames(1);
        EXPECT_EQ(eng().time.timeScale, 1) << exit;
    }
    Play(2);
    gm().GameoverFun();
    gm().Nextbtn();
    Frames(1);
    EXPECT_EQ(eng().time.timeScale, 1);
    // And a level entered while time stands still starts at normal speed.
    eng().time.timeScale = 0;
    Play(2);
    EXPECT_EQ(eng().time.timeScale, 1);
}

TEST_F(GamemanagerOutcomesTest, RestartReloadsTheSameLevelAfresh) {
    Play(4);
    // Gives the restart a count to clear, so the 0 below is not just the starting value.
    Eat();
    gm().Restartbtn();
    Frames(1);
    EXPECT_EQ(prefs().GetString(PrefKeys::Revive), "No");
    EXPECT_TRUE(Shown("Level4"));
    EXPECT_EQ(Get<Text>("AnimalKilled").text, "0");
}

TEST_F(GamemanagerOutcomesTest, TheSkipRewardUnlocksAndBuildsTheNextLevel) {
    Play(2);
    // Well ahead of the level being played, to show that the skip adds one to the stored value (7
    // to 8) and does not derive it from the level (2 to 3).
    prefs().SetInt(PrefKeys::Chapter1lvlunlock, 7);
    gm().rewardskipbtngameplay();
    Frames(1);
    EXPECT_EQ(prefs().GetInt(PrefKeys::levelNo), 3);
    EXPECT_EQ(prefs().GetInt(PrefKeys::Chapter1lvlunlock), 8);
    EXPECT_EQ(prefs().GetString(PrefKeys::Revive), "No");
    EXPECT_EQ(eng().activeSceneName(), kGameplayScene);
    EXPECT_TRUE(Shown("Level3"));
}

TEST_F(GamemanagerOutcomesTest, SkippingTheLastLevelFinishesTheCampaignAtLevelSelection) {
    Play(29);
    prefs().SetInt(PrefKeys::Chapter1lvlunlock, 29);
    gm().rewardskipbtngameplay();
    Frames(1);
    EXPECT_EQ(eng().activeSceneName(), "ThemeLevel");
    EXPECT_EQ(prefs().GetInt(PrefKeys::levelNo), 29);
    EXPECT_EQ(prefs().GetInt(PrefKeys::Chapter1lvlunlock), 30);  // level selection brings it to 29
    // A stored level of 30 in the gameplay scene would be logged as an error. Having no error
    // lines shows that the skip did not try to build a level past the last.
    EXPECT_TRUE(Log::ErrorLines().empty());
}

TEST_F(GamemanagerOutcomesTest, JumpLocksTheButtonAndTheStickForOneSecond) {
    Play(0);
    Button& jump = Get<Button>("JumpBtn");
    ASSERT_TRUE(Tap("JumpBtn"));
    Frames(5);
    EXPECT_GT(Obj("Wolf0").position().y, 0);  // the wolf jumps from the same button
    EXPECT_FALSE(jump.interactable);
    EXPECT_FALSE(Shown("Joystick"));
    Seconds(0.5f);
    EXPECT_FALSE(Tap("JumpBtn"));
    // Together with the half second before, this is just over 1 s since the first tap, so the lock
    // has run out.
    Seconds(0.55f);
    EXPECT_TRUE(jump.interactable);
    EXPECT_TRUE(Shown("Joystick"));
    EXPECT_TRUE(Tap("JumpBtn"));
}

// A revive video's callbacks against the player leaving the level play that asked for it, in every order.
TEST_F(GamemanagerOutcomesTest, ARevivePaysOnlyThePlayThatAskedForIt) {
    // r: the video's reward, c: its close, l: the player restarts the level, f: a frame.
    std::string steps = "cfflr";
    // next_permutation stops after the last ordering in sorted order, so starting anywhere but at
    // the first would skip some. The two equal frames leave 5! / 2 = 60 orderings.
    std::sort(steps.begin(), steps.end());
    int orderings = 0;
    do {
        SCOPED_TRACE(steps);
        ++orderings;
        Play(3);
        gm().ReviveFun();
        Seconds(3.1f);
        ads->rewardedAvailable = true;
        ASSERT_TRUE(Tap("ReviveVideoBtn"));

        std::vector<std::string> loads;  // "Revive" as each new level play came up with it
        // Marked by name, not told apart by address: a new controller may take the old one's memory.
        constexpr const char* kSeen = "GameManager (seen)";
        // Marks the play that asks for the video, so noteLoad records only the plays that follow
        // it.
        gm().object().name = kSeen;
        auto noteLoad = [&] {
            Gamemanager* now = Gamemanager::instance.Get();
            // Does nothing while there is no controller, or when this one has already been noted,
            // so it can be called after every step.
            if (!now || now->object().name == kSeen) return;
            now->object().name = kSeen;
            loads.push_back(prefs().GetString(PrefKeys::Revive));
        };
        for (char s : steps) {
            switch (s) {
                case 'r':
                    ads->SendRewarded();
                    break;
                case 'c':
                    ads->SendClosed();
                    break;
                case 'l':
                    gm().Restartbtn();
                    break;
                default:
                    Frames(1);
            }
            noteLoad();
        }
        // Lets a restart that was the last step finish loading and be noted.
        Frames(2);
        noteLoad();

        // The reward revives when it comes while its play is still on: before the video closed, and
        // before the restart took the player to a new play.
        const auto at = [&](char s) { return steps.find(s); };
        // Loads happen at a frame, so a frame must fall between the reward and the restart.
        // "rflcf" loads "Yes" and then "No", while in "rlfcf" the restart comes before the revived
        // load and leaves only "No". The order of the tests matters: the substring length is
        // meaningful only once r is known to come before l.
        const bool revives = at('r') < at('c') && at('r') < at('l') &&
                             steps.substr(at('r'), at('l') - at('r')).find('f') != std::string::npos;
        // Each ordering holds one restart, so "No" is always the last load.
        const std::vector<std::string> expected =
            revives ? std::vector<std::string>{"Yes", "No"} : std::vector<std::string>{"No"};
        EXPECT_EQ(loads, expected);
    } while (std::next_permutation(steps.begin(), steps.end()));
    EXPECT_EQ(orderings, 60);
}

}  // namespace
}  // namespace fw::testing
