/*
 * Drives the roster screen by tapping buttons by object name, then reads the outcome from stored
 * preferences, scene labels and sliders, the mixer and the static MyGlobalValues. The fixture
 * supplies the mixer and the scenes, and OpenRoster brings the screen up for a case. Volumes must
 * be stored before that call, because opening applies them. Balances may change later, since a
 * purchase checks the stored amount when the button is tapped. Delays are tested by running frames
 * to just before and just after the expected moment.
 */
#include "screens/Wolfselection.h"

#include <cmath>

#include "engine/AudioMixer.h"
#include "progress/MyGlobalValues.h"
#include "progress/PrefKeys.h"
#include "scenes/AnimalSelectionScene.h"
#include "support/ScreenTest.h"

namespace {

using fw::scenes::kRosterPrices;

class WolfRosterTest : public fw::testing::ScreenTest {
protected:
    WolfRosterTest() {
        // The mixer must be in the services before a scene opens, because opening the roster
        // applies the stored volumes to it. Member initializers run before this body, so the
        // pointer is already set.
        eng().services.mixer = mixer;
        eng().RegisterScene(fw::scenes::kAnimalSelectionScene, fw::scenes::BuildAnimalSelectionScene);
        RegisterEmpty(fw::scenes::kThemeLevelScene);
        RegisterEmpty(fw::scenes::kMainScene);
    }
    void OpenRoster() {
        Open(fw::scenes::kAnimalSelectionScene);
        ASSERT_TRUE(Tap("RosterButton"));
        Frames(1);
    }
    // Valid only once OpenRoster has run, since it dereferences the static instance. Looking it up
    // on each call avoids holding a reference across a reopened scene.
    Wolfselection& Roster() { return *Wolfselection::instance; }
    enum Buttons { OwnedLook, TriedLook, OfferLook };
    // An owned wolf shows only NextWolfButton, a tried one adds BuyWolfButton, and one on offer
    // shows TryOnceButton and BuyWolfButton without NextWolfButton.
    void ExpectButtons(Buttons look) {
        EXPECT_EQ(Shown("TryOnceButton"), look == OfferLook);
        EXPECT_EQ(Shown("NextWolfButton"), look != OfferLook);
        EXPECT_EQ(Shown("BuyWolfButton"), look != OwnedLook);
    }
    float Level(const char* parameter) {
        float db = 0;
        mixer->GetFloat(parameter, db);
        return db;
    }
    std::shared_ptr<fw::GroupMixer> mixer = std::make_shared<fw::GroupMixer>(fw::GroupMixer::Standard());
};

TEST_F(WolfRosterTest, FirstVisitOwnsAndShowsWolfTwoAndAppliesTheStoredVolumes) {
    prefs().SetFloat("MusicVolume", 0.5f);
    prefs().SetFloat("SoundVolume", 0.1f);
    OpenRoster();
    EXPECT_EQ(prefs().GetInt(PrefKeys::WolfNumber(2)), 1);
    EXPECT_EQ(Roster().wolfnumber, 2);
    EXPECT_TRUE(Shown("RosterWolf2"));
    EXPECT_FALSE(Shown("RosterWolf0"));
    ExpectButtons(OwnedLook);
    EXPECT_EQ(Get<fw::Text>("TotalCoinsLabel").text, "0");
    // Volumes map to 40 * log10(value), so 0.5 gives about -12.04 dB and 0.1 gives -40 dB.
    EXPECT_NEAR(Level("MusicVol"), 40 * std::log10(0.5f), 1e-4);
    EXPECT_NEAR(Level("SoundVol"), -40, 1e-4);
}

TEST_F(WolfRosterTest, TheThreeButtonsFollowOwnershipAndTheTryForThisVisitOnly) {
    OpenRoster();
    Tap("Pick4");
    ExpectButtons(OfferLook);
    EXPECT_FALSE(Shown("RosterWolf2"));
    EXPECT_TRUE(Shown("RosterWolf4"));
    EXPECT_EQ(Get<fw::Text>("UnlockPrice").text, std::to_string(kRosterPrices[4]));

    ASSERT_TRUE(Tap("TryOnceButton"));
    ExpectButtons(TriedLook);
    // The flag is already down again after the tap; the try is remembered by wolf number in
    // tryoncegun, which is why Pick1 is still on offer while Pick4 keeps its tried look.
    EXPECT_FALSE(MyGlobalValues::tryoncebool);
    EXPECT_EQ(MyGlobalValues::tryoncegun, 4);
    Tap("Pick1");
    ExpectButtons(OfferLook);
    Tap("Pick4");
    ExpectButtons(TriedLook);

    // A second visit drops the try, so wolf 4 is back on offer.
    OpenRoster();
    Tap("Pick4");
    ExpectButtons(OfferLook);
}

TEST_F(WolfRosterTest, BuyingSpendsTheRostersOwnBalanceWhenItCoversThePrice) {
    OpenRoster();
    Tap("Pick3");
    // Set after the pick, one token short of the price, so the notice must compute a shortfall of
    // exactly 1 from the current balance.
    prefs().SetInt(PrefKeys::TotalCoins, kRosterPrices[3] - 1);
    ASSERT_TRUE(Tap("BuyWolfButton"));
    EXPECT_TRUE(fw::Log::HasDebugLine("Price not enough"));
    ASSERT_TRUE(Shown("RosterNotice")) << "too few tokens says so on screen";
    EXPECT_EQ(Get<fw::Text>("RosterNotice").text, "Not enough roster tokens: 1 more needed");
    EXPECT_EQ(prefs().GetInt(PrefKeys::TotalCoins), kRosterPrices[3] - 1);
    ExpectButtons(OfferLook);

    Tap("TryOnceButton");
    prefs().SetInt(PrefKeys::TotalCoins, kRosterPrices[3]);
    ASSERT_TRUE(Tap("BuyWolfButton"));
    EXPECT_EQ(prefs().GetInt(PrefKeys::TotalCoins), 0);
    EXPECT_EQ(prefs().GetInt(PrefKeys::WolfNumber(3)), 1);
    EXPECT_EQ(prefs().GetInt(PrefKeys::Money), 0);  // the wallet is another balance
    ExpectButtons(OwnedLook);
    EXPECT_EQ(Get<fw::Text>("RosterNotice").text, "Bought: it joins your roster");
    Frames(1);
    EXPECT_EQ(Get<fw::Text>("TotalCoinsLabel").text, "0");
}

TEST_F(WolfRosterTest, TheStatBarsEaseTowardTheChosenWolfAfterATenthOfASecond) {
    OpenRoster();
    Tap("Pick0");
    auto& power = Get<fw::Slider>("RosterPowerBar");
    const float start = power.value();
    const float target = static_cast<float>(Roster().wolfstruct[0].powerValue);
    // Half of the tenth-of-a-second delay has passed, so the bar must not have moved yet.
    Seconds(0.05f);
    EXPECT_FLOAT_EQ(power.value(), start);
    Seconds(1.2f);
    // Easing need not land exactly on the target: a tenth of the distance plus 0.5 is allowed, so
    // a 40-point change may still be 4.5 away.
    EXPECT_NEAR(power.value(), target, 0.1f * std::fabs(target - start) + 0.5f);
}

TEST_F(WolfRosterTest, PlayAndBackShowTheOverlayAtOnceAndLeaveTwoSecondsLater) {
    struct Case {
        const char* button;
        const char* scene;
    };
    for (const Case c :
         {Case{"NextWolfButton", fw::scenes::kThemeLevelScene}, Case{"RosterBack", fw::scenes::kMainScene}}) {
        SCOPED_TRACE(c.button);
        OpenRoster();
        // Time starts stopped so that the tap itself has to set the scale back to 1.
        eng().time.timeScale = 0;
        ASSERT_TRUE(Tap(c.button));
        EXPECT_EQ(eng().time.timeScale, 1);
        EXPECT_TRUE(Roster().loading->activeInHierarchy());
        Seconds(1.9f);
        EXPECT_EQ(eng().activeSceneName(), fw::scenes::kAnimalSelectionScene);
        Seconds(0.2f);
        EXPECT_EQ(eng().activeSceneName(), c.scene);
    }
}

}  // namespace

namespace {

TEST_F(WolfRosterTest, TheRosterSaysWhatItsBalanceIsWhatAPickDoesAndWhereBackLeads) {
    prefs().SetInt(PrefKeys::Money, 450);  // the wallet: not what the roster spends
    OpenRoster();
    EXPECT_EQ(Get<fw::Text>("CoinsCaption").text, "Roster tokens");
    EXPECT_EQ(Get<fw::Text>("TotalCoinsLabel").text, "0");
    EXPECT_NE(Get<fw::Text>("RosterNote").text.find("your 450 coins"), std::string::npos)
        << "the note names the wallet's balance and where it buys wolves";
    // Roster index i pairs with campaign wolf i + 1, so Pick0 is priced like kWolves[1]. Shifting
    // either table breaks the match.
    for (int i = 0; i < fw::scenes::kRosterWolves; ++i) {
        SCOPED_TRACE("roster wolf " + std::to_string(i));
        ASSERT_TRUE(Tap("Pick" + std::to_string(i)));
        EXPECT_EQ(Get<fw::Text>("UnlockPrice").text, std::to_string(fw::campaign::kWolves[i + 1].price))
            << "the same wolf costs the same on both screens";
    }
    EXPECT_EQ(Obj("RosterBack").FindChild("Label")->GetComponent<fw::Text>()->text, "Main Menu")
        << "Back says where it leads";
    ASSERT_TRUE(Tap("RosterClose"));
    Frames(1);
    EXPECT_FALSE(Shown("WolfRoster")) << "closing returns to the showroom";
    EXPECT_FALSE(Shown("Loading"));
}

}  // namespace
