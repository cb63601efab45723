/*
 * Checks the garage controller on a small scene built by hand: browsing and buying wolves,
 * volumes, vibration, the loading bar and the opening of chapters. The fixture's Build wires every
 * reference the controller gets, and it runs again on each opening of the scene. The fixture's own
 * fields therefore set up the next opening, while the preferences and the two mixers carry over
 * from one opening to the next. Tests use this to reopen the garage and see what was kept and what
 * was reset.
 */
#include "screens/UI_Manger.h"

#include <cmath>
#include <memory>

#include "engine/AudioMixer.h"
#include "progress/PrefKeys.h"
#include "scenes/SceneUi.h"
#include "support/ScreenTest.h"

namespace {

using fw::scenes::MakeButton;
using fw::scenes::MakeNode;
using fw::scenes::MakeSlider;
using fw::scenes::MakeText;

// Indexed by wolf in Build, so a garage can hold at most three.
constexpr int kPrices[] = {0, 500, 1200};

// The garage as a scene would hold it: three wolves, their names and stats, arrows, the coin label,
// two mixers, the vibration buttons and the loader's panel.
class GarageTest : public fw::testing::ScreenTest {
protected:
    // Each mixer exposes one parameter under its own name, so a slider wired to the wrong mixer
    // would leave the expected level unchanged.
    GarageTest() {
        music->AddGroup(fw::MixerGroup::Music, "HRVolume");
        effects->AddGroup(fw::MixerGroup::Sound, "RCCVolume");
        RegisterEmpty("Chapter2");
        // The lambda reads `wolves` when the scene is loaded, not here, so a test sets it before
        // Open.
        eng().RegisterScene("Garage", [this](fw::Engine& e) { Build(e, wolves); });
    }
    // The lists for models, prices, names and stats run in parallel, one entry per wolf, and must
    // stay equally long. Stats are 10 × wolf + 1, 2 or 3, so a number on screen tells both the
    // wolf and the stat: 13 is the third stat of wolf 1.
    void Build(fw::Engine& e, int count) {
        fw::Object& canvas = e.CreateObject("Canvas");
        auto& g = canvas.AddComponent<UI_Manger>();
        g.test = testBalance;
        for (int i = 0; i < count; ++i) {
            g.Cars.push_back(e.CreateObject("Wolf" + std::to_string(i), &canvas).GetHandle());
            g.CarPrice.push_back(kPrices[i]);
            g.car_Name.push_back("Wolf no. " + std::to_string(i));
            g.Spacificaion1_value.push_back(10 * i + 1);
            g.Spacificaion2_value.push_back(10 * i + 2);
            g.Spacificaion3_value.push_back(10 * i + 3);
        }
        // Bar and text i belong to the same stat, so Bar0 shows the first list's value and Stat2
        // the third's.
        for (int i = 0; i < 3; ++i) {
            g.Spacification_Slider1.push_back(
                MakeSlider(e, "Bar" + std::to_string(i), &canvas, 0, 100).HandleTo<fw::Slider>());
            g.Spacification_text1.push_back(
                MakeText(e, "Stat" + std::to_string(i), &canvas).HandleTo<fw::Text>());
        }
        g.Money_Text.push_back(MakeText(e, "Coins", &canvas).HandleTo<fw::Text>());
        g.CarPriceText = MakeText(e, "Price", &canvas).HandleTo<fw::Text>();
        g.Car_Name_Text = MakeText(e, "Name", &canvas).HandleTo<fw::Text>();
        g.Left = MakeButton(e, "Left", &canvas).HandleTo<fw::Button>();
        g.Right = MakeButton(e, "Right", &canvas).HandleTo<fw::Button>();
        g.CarBuyButton = MakeButton(e, "Buy", &canvas).HandleTo<fw::Button>();
        g.Test_Drive = MakeButton(e, "Try", &canvas).HandleTo<fw::Button>();
        g.Play = MakeButton(e, "Play", &canvas).HandleTo<fw::Button>();
        g.lock_img = MakeNode(e, "Badge", &canvas).GetHandle();
        g.vibration_ON = MakeButton(e, "VibOn", &canvas).HandleTo<fw::Button>();
        g.vibration_Off = MakeButton(e, "VibOff", &canvas).HandleTo<fw::Button>();
        g.Music = MakeSlider(e, "MusicSlider", &canvas, 0, 1).HandleTo<fw::Slider>();
        g.Sound = MakeSlider(e, "SoundSlider", &canvas, 0, 1).HandleTo<fw::Slider>();
        // The controller shares these mixers with the fixture, so their levels can be read from
        // the test and outlast a reopened scene.
        g.MixerMusic = music;
        g.Mixer = effects;
        g.loading_Slider = MakeSlider(e, "LoaderBar", &canvas, 0, 1).HandleTo<fw::Slider>();
        g.Loading_panel = MakeNode(e, "LoaderPanel", &canvas, false).GetHandle();
    }
    UI_Manger& Garage() { return Get<UI_Manger>("Canvas"); }
    float Level(fw::GroupMixer& m, const char* parameter) {
        // Starts at 1, a level none of the tests expects, so a parameter that was not found cannot
        // pass for 0 dB, which is full volume.
        float db = 1;
        m.GetFloat(parameter, db);
        return db;
    }
    int wolves = 3;
    bool testBalance = false;
    std::shared_ptr<fw::GroupMixer> music = std::make_shared<fw::GroupMixer>();
    std::shared_ptr<fw::GroupMixer> effects = std::make_shared<fw::GroupMixer>();
};

TEST_F(GarageTest, TheArrowsHideAtTheEndsOfTheRoster) {
    struct Case {
        int wolves;
        int steps;  // taps on Right
        bool left, right;
    };
    // Five steps among three wolves must end like two, at the last one. A roster of one is both
    // the first and the last wolf, so both arrows hide.
    const Case cases[] = {{3, 0, false, true},
                          {3, 1, true, true},
                          {3, 2, true, false},
                          {3, 5, true, false},
                          {1, 0, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.wolves) + " wolves, " + std::to_string(c.steps) + " steps right");
        wolves = c.wolves;
        Open("Garage");
        // The result of the tap is not asserted, because Right is hidden once the last wolf is
        // reached.
        for (int i = 0; i < c.steps; ++i) Tap("Right");
        EXPECT_EQ(Shown("Left"), c.left);
        EXPECT_EQ(Shown("Right"), c.right);
    }
}

TEST_F(GarageTest, EachWolfShowsItsNameStatsAndPriceAndAnOwnedOneIsSelected) {
    // Only wolf 2 is bought beforehand; wolf 0 must be granted by the opening, leaving wolf 1 as
    // the one not owned.
    prefs().SetInt(PrefKeys::BuyCar(2), 1);
    Open("Garage");
    EXPECT_EQ(prefs().GetInt(PrefKeys::BuyCar(0)), 1);
    Tap("Right");
    EXPECT_EQ(Get<fw::Text>("Name").text, "Wolf no. 1");
    EXPECT_EQ(Get<fw::Text>("Stat2").text, "13");
    EXPECT_FLOAT_EQ(Get<fw::Slider>("Bar0").value(), 11);
    EXPECT_EQ(Get<fw::Text>("Price").text, "500");
    EXPECT_TRUE(Shown("Badge"));
    EXPECT_TRUE(Shown("Try"));
    EXPECT_FALSE(Shown("Play"));
    // Looking at a wolf that is not owned keeps the earlier selection; it moves to 2 only when the
    // owned wolf comes up.
    EXPECT_EQ(prefs().GetInt(PrefKeys::SelectedPlayerCarIndex), 0);
    Tap("Right");
    EXPECT_FALSE(Shown("Badge"));
    EXPECT_TRUE(Shown("Play"));
    EXPECT_EQ(prefs().GetInt(PrefKeys::SelectedPlayerCarIndex), 2);
    // One tap more than the two needed to get back from wolf 2, to show that the index stops at 0
    // and does not go negative.
    Tap("Left");
    Tap("Left");
    Tap("Left");
    EXPECT_EQ(Garage().Car_NO, 0);
}

TEST_F(GarageTest, BuyingNeedsTheWholePriceAndTheTestSwitchRefillsTheBalanceEachStart) {
    // One coin below the price of 500. The refused purchase must leave the balance alone, so that
    // adding a single coin makes it exactly enough.
    prefs().SetInt(PrefKeys::Money, 499);
    Open("Garage");
    Tap("Right");
    Tap("Buy");
    EXPECT_EQ(prefs().GetInt(PrefKeys::Money), 499);
    EXPECT_TRUE(fw::Log::HasDebugLine("Money < Car_Price"));
    Garage().Money_Increse(1);
    EXPECT_EQ(Get<fw::Text>("Coins").text, "500");
    Tap("Buy");
    EXPECT_EQ(prefs().GetInt(PrefKeys::Money), 0);
    EXPECT_EQ(prefs().GetInt(PrefKeys::BuyCar(1)), 1);
    EXPECT_TRUE(Shown("Play"));
    EXPECT_EQ(Get<fw::Text>("Coins").text, "0");

    // Build copies this flag into the controller, so it takes effect with the next opening and not
    // in the garage already open.
    testBalance = true;
    Open("Garage");
    EXPECT_EQ(Get<fw::Text>("Coins").text, "90000");
    Tap("Right");
    Tap("Right");
    Tap("Buy");
    // The purchase takes 1200 and leaves 88800; reopening then puts the balance back to 90000
    // instead of keeping the remainder.
    EXPECT_EQ(prefs().GetInt(PrefKeys::Money), 90000 - kPrices[2]);
    Open("Garage");
    EXPECT_EQ(prefs().GetInt(PrefKeys::Money), 90000);
}

TEST_F(GarageTest, VolumesStartFullAndEachSliderDrivesItsOwnMixer) {
    Open("Garage");
    // With nothing stored, both sliders start at 1, which is 20 × log10(1) = 0 dB, and that 1 is
    // written to the preferences.
    EXPECT_FLOAT_EQ(Level(*music, "HRVolume"), 0);
    EXPECT_FLOAT_EQ(Level(*effects, "RCCVolume"), 0);
    EXPECT_FLOAT_EQ(prefs().GetFloat(PrefKeys::Sound), 1);
    EXPECT_FLOAT_EQ(prefs().GetFloat(PrefKeys::Music), 1);

    Get<fw::Slider>("MusicSlider").Drag(0.5f);
    EXPECT_NEAR(Level(*music, "HRVolume"), 20 * std::log10(0.5f), 1e-4);  // -6 dB: the factor is 20 here
    // The effects mixer must not follow the music slider.
    EXPECT_FLOAT_EQ(Level(*effects, "RCCVolume"), 0);
    // The logarithm has no finite value at 0, so the silent end of the slider has to land on the
    // mixer's floor.
    Get<fw::Slider>("SoundSlider").Drag(0);
    EXPECT_FLOAT_EQ(Level(*effects, "RCCVolume"), fw::kMixerFloorDb);

    // The new scene's slider has to take the stored 0.5 and apply it to the mixer again, not go
    // back to full.
    Open("Garage");
    EXPECT_FLOAT_EQ(Get<fw::Slider>("MusicSlider").value(), 0.5f);
    EXPECT_NEAR(Level(*music, "HRVolume"), 20 * std::log10(0.5f), 1e-4);
}

TEST_F(GarageTest, EachVibrationButtonSwitchesToTheOtherState) {
    Open("Garage");
    // The button names the state being left, so the stored value is the opposite of its name:
    // VibOff stores 1 and VibOn stores 0.
    Tap("VibOff");
    EXPECT_EQ(prefs().GetInt(PrefKeys::game_vib), 1);
    Tap("VibOn");
    EXPECT_EQ(prefs().GetInt(PrefKeys::game_vib), 0);
}

TEST_F(GarageTest, TheLoaderBarFollowsTheLoadAndIsFullAtNinetyPercent) {
    Open("Garage");
    Garage().loadScene("Chapter2");
    EXPECT_TRUE(Shown("LoaderPanel"));
    std::vector<float> bar;
    // Records the bar's changes from here on; a value set inside loadScene itself is not in the
    // list.
    Get<fw::Slider>("LoaderBar").onValueChanged.AddListener([&bar](float v) { bar.push_back(v); });
    EXPECT_TRUE(eng().RunUntil([&] { return eng().activeSceneName() == "Chapter2"; }, 1.0f));
    ASSERT_GE(bar.size(), 2u);
    EXPECT_FLOAT_EQ(bar.back(), 1.0f);  // the engine reports 0.9 before it swaps the scene in
    // The bar may pause between steps but must never run backwards.
    for (std::size_t i = 1; i < bar.size(); ++i) EXPECT_GE(bar[i], bar[i - 1]);

    Open("Garage");
    // No scene has this name, so there is nothing to load and the panel must not stay up over the
    // garage.
    Garage().loadScene("Nowhere");
    EXPECT_FALSE(Shown("LoaderPanel"));
}

TEST_F(GarageTest, TheNextChapterOpensWhenTheUnlockedLevelsFillTheChaptersBeforeIt) {
    Open("Garage");
    // Chapters are stored by index, not in the order of the calls: chapter 1 comes first here, yet
    // the sizes end up as 3, 4 and 5. Asking for an index never set, such as 7, gives a chapter
    // without levels.
    Garage().SetValue(1, {std::vector<fw::ObjectHandle>(4)});
    Garage().SetValue(0, {std::vector<fw::ObjectHandle>(3)});
    Garage().SetValue(2, {std::vector<fw::ObjectHandle>(5)});
    EXPECT_EQ(Garage().GetValue(1).level.size(), 4u);
    EXPECT_TRUE(Garage().GetValue(7).level.empty());
    struct Case {
        int unlocked;
        bool opens;
    };
    // The running totals are 3, 7 and 12. The message comes when the unlocked level equals a total
    // that has a chapter after it, so 3 and 7 open one, 2 and 5 match no total, and 12 fills the
    // last chapter with none to follow.
    for (const Case c : {Case{2, false}, Case{3, true}, Case{5, false}, Case{7, true}, Case{12, false}}) {
        // Without clearing, the line logged for 3 would still be found in the later cases.
        fw::Log::Clear();
        Garage().unlock_level_NO = c.unlocked;
        Garage().levelData();
        EXPECT_EQ(fw::Log::HasDebugLine("Unlock Next Chapter"), c.opens) << c.unlocked;
    }
}

}  // namespace
