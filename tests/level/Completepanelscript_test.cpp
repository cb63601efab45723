// The complete panel's work on the first show: reward, unlock, second wolf, end of a try, win event
// and the review milestone.
#include "level/Completepanelscript.h"

#include <gtest/gtest.h>

#include <set>

#include "level/LevelTest.h"

namespace fw::testing {
namespace {

class CompletepanelscriptTest : public LevelTest {
protected:
    // Plays the level and declares it won without any eating. The panel comes up 3 s later, hence
    // the 3.1 s. The ASSERT ends only this helper, so a test that calls it goes on to its own
    // checks even if the panel is missing.
    void Win(int level, int wolf = 0) {
        Play(level, wolf);
        gm().GameCompleteFun();
        Seconds(3.1f);
        ASSERT_TRUE(Shown("CompletePanel"));
    }
};

TEST_F(CompletepanelscriptTest, PaysAHundredCoinsPerAnimalOfTheTarget) {
    // Coins already held show that the reward is added to the balance: 50 + 6 * 100 = 650.
    prefs().SetInt(PrefKeys::Money, 50);
    Win(5);  // six animals
    EXPECT_EQ(Get<Text>("Stat1").text, "6");
    EXPECT_EQ(Get<Text>("Stat2").text, "6");
    EXPECT_EQ(Get<Text>("Stat3").text, "600");
    EXPECT_EQ(prefs().GetInt(PrefKeys::Money), 650);
    EXPECT_EQ(Get<Text>("WalletLabel").text, "650");
}

TEST_F(CompletepanelscriptTest, OnlyWinningTheNewestLevelUnlocksOneMore) {
    struct Case {
        int level, unlockedBefore, unlockedAfter;
    };
    // Level numbers start at 0 and the newest level is the one whose number equals the stored
    // value. Winning 4 with 4 stored gives 5, while winning 2 with 5 stored changes nothing.
    for (const Case& c : {Case{4, 4, 5}, Case{2, 5, 5}, Case{29, 29, 30}}) {
        prefs().SetInt(PrefKeys::Chapter1lvlunlock, c.unlockedBefore);
        // Without this the second case, which expects no unlock line, would still find the "5 E "
        // logged by the first.
        Log::Clear();
        Win(c.level);
        EXPECT_EQ(prefs().GetInt(PrefKeys::Chapter1lvlunlock), c.unlockedAfter) << c.level;
        EXPECT_EQ(Log::HasDebugLine(std::to_string(c.unlockedAfter) + " E "),
                  c.unlockedAfter != c.unlockedBefore);
    }
}

TEST_F(CompletepanelscriptTest, TheFirstWinOfLevelTwoGivesSelectsAndAnnouncesTheSecondWolfOnce) {
    Win(2);
    EXPECT_EQ(prefs().GetInt(PrefKeys::BuyCar(1)), 1);
    EXPECT_EQ(prefs().GetInt(PrefKeys::SelectedPlayerCarIndex), 1);
    EXPECT_TRUE(Shown("UnlockPanel"));

    // The second wolf is owned by now, so the choice of wolf 0 made for this play must survive the
    // win.
    Win(2, 0);
    EXPECT_EQ(prefs().GetInt(PrefKeys::SelectedPlayerCarIndex), 0);
    EXPECT_FALSE(Shown("UnlockPanel"));
}

TEST_F(CompletepanelscriptTest, AWinWithATriedWolfSelectsTheLowestOwnedWolfAmongOneToFive) {
    struct Case {
        std::set<int> owned;  // besides wolf 0
        int test;
        int selected;
    };
    for (const Case& c : {Case{{3}, 1, 3}, Case{{2, 4}, 1, 2}, Case{{}, 1, 0}, Case{{2}, 0, 5}}) {
        // Writes the unowned wolves too, since a wolf owned in the previous case would otherwise
        // still be owned in this one.
        for (int w = 1; w < kWolfCount; ++w) prefs().SetInt(PrefKeys::BuyCar(w), c.owned.count(w) ? 1 : 0);
        prefs().SetInt(PrefKeys::test, c.test);
        // Played with wolf 5, which no case owns. With the test key at 1 the win moves the
        // selection to the lowest owned wolf, or to 0 if there is none; with the key at 0 the
        // selection stays at 5.
        Win(7, 5);
        EXPECT_EQ(prefs().GetInt(PrefKeys::SelectedPlayerCarIndex), c.selected) << c.selected;
        EXPECT_EQ(prefs().GetInt(PrefKeys::test), c.test);
    }
}

TEST_F(CompletepanelscriptTest, WinEventsNameTheLevelBand) {
    struct Case {
        int level;
        const char* event;
        const char* debug;
    };
    for (const Case& c :
         {Case{0, "levelNo_000__Win", "Level_000__Win"}, Case{12, "levelNo_012__Win", "Level_012__Win"},
          Case{25, "levelNo_25__Win", "Level_25__Win"}}) {
        Win(c.level);
        // The start of the play records events as well, so only the last one is the win.
        EXPECT_EQ(analytics->events.back().name, c.event);
        EXPECT_TRUE(Log::HasDebugLine(c.debug));
    }
}

TEST_F(CompletepanelscriptTest, TheReviewIsAskedOnceOnTheSecondLevelWonForTheFirstTime) {
    struct Step {
        int level;
        int levelsWon;
        int reviewRequests;
    };
    // Level 0, then level 1 (the milestone), a replay of level 1, then level 2.
    for (const Step& s : {Step{0, 1, 0}, Step{1, 2, 1}, Step{1, 2, 1}, Step{2, 3, 1}}) {
        // The requests made up to the previous step, so the check two frames after the panel opens
        // catches a prompt that comes too early.
        const int before = review->requests;
        Win(s.level);
        Frames(2);
        // Counts levels won for the first time: the replay of level 1 leaves it at 2, and that is
        // why no second request follows.
        EXPECT_EQ(prefs().GetInt(PrefKeys::Level), s.levelsWon) << s.level;
        EXPECT_EQ(review->requests, before) << "the prompt waits for the panel's own work, " << s.level;
        Seconds(Completepanelscript::kReviewDelay);
        EXPECT_EQ(review->requests, s.reviewRequests) << s.level;
    }
}

}  // namespace
}  // namespace fw::testing
