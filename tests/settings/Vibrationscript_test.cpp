/*
 * Checks the vibration switch across the four places its state shows: the stored `Vibrate`
 * preference, the run-wide status, the look of the two buttons and the pulses sent. The fixture
 * counts pulses instead of producing them. Starting a switch copies the stored choice into the
 * run-wide status, which is what later pulses go by.
 */
#include "settings/Vibrationscript.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Haptics.h"
#include "engine/ui/Image.h"
#include "support/EngineTest.h"
#include "support/Spawn.h"

namespace {

// Sprites are compared by pointer, so each one made here is distinct whatever its name.
std::shared_ptr<const fw::Sprite> NamedSprite(const char* name) {
    auto s = std::make_shared<fw::Sprite>();
    s->name = name;
    return s;
}

class VibrationTest : public fw::testing::EngineTest {
protected:
    VibrationTest() { eng().services.haptics = haptics_; }
    // Each call adds another switch without removing earlier ones; the image and text pointers
    // follow the newest.
    Vibrationscript& MakeSwitch() {
        fw::Object& on = eng().CreateObject("on");
        fw::Object& off = eng().CreateObject("off");
        onImage_ = &on.AddComponent<fw::Image>();
        offImage_ = &off.AddComponent<fw::Image>();
        onText_ = &eng().CreateObject("onText").AddComponent<fw::Text>();
        offText_ = &eng().CreateObject("offText").AddComponent<fw::Text>();
        auto& v = fw::testing::Spawn<Vibrationscript>(eng(), "vibration", [&](Vibrationscript& s) {
            s.vibrationOnBtn = on.GetHandle();
            s.vibrationOffBtn = off.GetHandle();
            s.vibrationOntxt = onText_->HandleTo<fw::Text>();
            s.vibrationOfftxt = offText_->HandleTo<fw::Text>();
            s.dark = dark_;
            s.light = light_;
            s.orangeBtn = orange_;
            s.blackBtn = black_;
        });
        Frames(1);
        return v;
    }
    // The chosen side has the orange button with dark text, the other the black button with light
    // text.
    void ExpectLook(bool on) {
        EXPECT_EQ(onImage_->sprite, on ? orange_ : black_);
        EXPECT_EQ(offImage_->sprite, on ? black_ : orange_);
        EXPECT_EQ(onText_->color, on ? dark_ : light_);
        EXPECT_EQ(offText_->color, on ? light_ : dark_);
    }
    // The fallback tells a missing key from any stored value.
    std::string Stored() { return eng().prefs().GetString("Vibrate", "<absent>"); }

    std::shared_ptr<fw::CountingHaptics> haptics_ = std::make_shared<fw::CountingHaptics>();
    std::shared_ptr<const fw::Sprite> orange_ = NamedSprite("orange");
    std::shared_ptr<const fw::Sprite> black_ = NamedSprite("black");
    fw::Color dark_{0.1f, 0.1f, 0.1f, 1}, light_{0.9f, 0.9f, 0.9f, 1};
    fw::Image *onImage_ = nullptr, *offImage_ = nullptr;
    fw::Text *onText_ = nullptr, *offText_ = nullptr;
};

TEST_F(VibrationTest, StartReadsTheStoredChoiceWithOnAsDefault) {
    struct Case {
        const char* stored;  // nullptr: absent
        // The absent row must come first, since the rows share one preference store and nothing
        // removes the key.
        bool on;
    } cases[] = {{nullptr, true}, {"true", true}, {"false", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        if (c.stored) eng().prefs().SetString("Vibrate", c.stored);
        MakeSwitch();
        EXPECT_EQ(Vibrationscript::vibrationStatus.get(), c.on ? "true" : "false");
        ExpectLook(c.on);
    }
}

TEST_F(VibrationTest, NoPulseBeforeAnySettingsScreenStarted) {
    eng().prefs().SetString("Vibrate", "true");
    EXPECT_EQ(Vibrationscript::vibrationStatus.get(), "");
    // Goes by the run-wide status, still empty here, and not by the stored "true".
    Vibrationscript::HeavyPulseIfOn();
    EXPECT_EQ(haptics_->heavyImpacts(), 0);
}

TEST_F(VibrationTest, OffThenOnStoresBothAndPulsesOnce) {
    Vibrationscript& v = MakeSwitch();
    v.VibrationOffBtnListener();
    EXPECT_EQ(Stored(), "false");
    ExpectLook(false);
    Vibrationscript::HeavyPulseIfOn();
    EXPECT_EQ(haptics_->heavyImpacts(), 0);
    v.VibrationOnBtnListener();
    EXPECT_EQ(Stored(), "true");
    EXPECT_EQ(Vibrationscript::vibrationStatus.get(), "true");
    ExpectLook(true);
    // The one pulse comes from the On button itself; the call made while switched off added none.
    EXPECT_EQ(haptics_->heavyImpacts(), 1);
}

TEST_F(VibrationTest, IntensityButtonsSwitchOnWithoutChangingTheLook) {
    Vibrationscript& v = MakeSwitch();
    v.VibrationOffBtnListener();

    v.VibrationMediumBtnListner();  // off stays off
    EXPECT_EQ(Stored(), "false");
    EXPECT_EQ(Vibrationscript::vibrationStatus.get(), "false");

    v.VibrationHighBtnListner();
    EXPECT_EQ(Stored(), "true");
    EXPECT_EQ(Vibrationscript::vibrationStatus.get(), "true");
    // The high button changes the stored and run-wide values only, so the buttons still look
    // switched off.
    ExpectLook(false);
    v.VibrationMediumBtnListner();
    EXPECT_EQ(Stored(), "true");
    // Neither intensity button pulses, even with vibration on.
    EXPECT_EQ(haptics_->heavyImpacts(), 0);
}

TEST_F(VibrationTest, MediumWithNothingStoredReadsItAsOff) {
    // No frame is run after spawning, so `Start` has not happened and the handles are unset. The
    // medium button must cope with that and write nothing.
    Vibrationscript& v = fw::testing::Spawn<Vibrationscript>(eng(), "vibration");
    v.VibrationMediumBtnListner();  // before Start: nothing stored yet
    EXPECT_EQ(Stored(), "<absent>");
    EXPECT_EQ(Vibrationscript::vibrationStatus.get(), "");
}

}  // namespace
