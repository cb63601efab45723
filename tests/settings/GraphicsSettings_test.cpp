/*
 * Checks that the quality and frame rate choices stay in step across the preferences, the device
 * and the two labels. Make wires a GraphicsSettings component to fresh labels and runs its first
 * frame, which applies what is stored; choices must therefore be stored before Make. Later changes
 * go through the component's methods and take effect without another frame.
 */
#include "settings/GraphicsSettings.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "support/EngineTest.h"
#include "support/Spawn.h"

namespace {

class GraphicsSettingsTest : public fw::testing::EngineTest {
protected:
    GraphicsSettings& Make() {
        qualityText_ = &eng().CreateObject("qualityText").AddComponent<fw::Text>();
        rateText_ = &eng().CreateObject("rateText").AddComponent<fw::Text>();
        // The labels are created first so that the setup callback can hand them over before the
        // component's first frame writes to them.
        auto& g = fw::testing::Spawn<GraphicsSettings>(eng(), "graphics", [&](GraphicsSettings& s) {
            s.qualityText = qualityText_->HandleTo<fw::Text>();
            s.frameRateText = rateText_->HandleTo<fw::Text>();
        });
        Frames(1);
        return g;
    }
    fw::Text *qualityText_ = nullptr, *rateText_ = nullptr;
};

TEST_F(GraphicsSettingsTest, StartPutsTheStoredChoicesOnTheDevice) {
    struct Case {
        const char* quality;  // nullptr: not stored
        // A separate marker is needed because 0 is a real choice, shown as Unlimited.
        int rate;             // -2: not stored
        int wantQuality;
        int wantRate;
        const char* shownQuality;
        const char* shownRate;
    } cases[] = {
        {nullptr, -2, GraphicsSettings::kAuto, 60, "Auto", "60"},
        {"Ultra", 0, 3, 0, "Ultra", "Unlimited"},
        {"Low", 30, 0, 30, "Low", "30"},
        {"auto", 60, GraphicsSettings::kAuto, 60, "Auto", "60"},
        {"Extreme", 45, GraphicsSettings::kAuto, 60, "Auto", "60"},  // hand-edited: what the game offers
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quality ? c.quality : "(none)");
        // A new engine clears the preferences of the previous case. It also destroys the old
        // labels, so Make has to run before the label pointers are read again.
        engine_ = std::make_unique<fw::Engine>();
        if (c.quality) eng().prefs().SetString(GraphicsSettings::QualityKey, c.quality);
        if (c.rate != -2) eng().prefs().SetInt(GraphicsSettings::FrameRateKey, c.rate);
        Make();
        EXPECT_EQ(eng().device.playerQuality, c.wantQuality);
        EXPECT_EQ(eng().device.frameRateCap, c.wantRate);
        EXPECT_EQ(qualityText_->text, c.shownQuality);
        EXPECT_EQ(rateText_->text, c.shownRate);
    }
}

TEST_F(GraphicsSettingsTest, TheButtonsCycleStoreAndApplyAtOnce) {
    GraphicsSettings& g = Make();
    // With nothing stored the cycle starts at Auto, so the first press gives Low and the sixth
    // wraps round to it again. Auto is stored in lower case but shown capitalised.
    const char* qualities[] = {"Low", "Medium", "High", "Ultra", "auto", "Low"};
    for (const char* want : qualities) {
        g.NextQuality();
        EXPECT_EQ(eng().prefs().GetString(GraphicsSettings::QualityKey), want);
        EXPECT_EQ(qualityText_->text, std::string(want) == "auto" ? "Auto" : want);
        EXPECT_EQ(eng().device.playerQuality, g.StoredQuality());
    }
    for (int want : {0, 30, 60, 0}) {
        g.NextFrameRate();
        // The fallback of -5 tells a missing key from a stored 0.
        EXPECT_EQ(eng().prefs().GetInt(GraphicsSettings::FrameRateKey, -5), want);
        EXPECT_EQ(eng().device.frameRateCap, want);
    }
    EXPECT_EQ(rateText_->text, "Unlimited");
}

TEST_F(GraphicsSettingsTest, ChoicesTheGameDoesNotOfferAreRefused) {
    GraphicsSettings& g = Make();
    g.SetQuality(2);
    g.SetFrameRateCap(30);
    fw::Log::Clear();
    // Quality indices run from 0 for Low to 3 for Ultra, so 4 is one past the end. Each refusal
    // logs one error and leaves the earlier choice in place.
    g.SetQuality(4);
    g.SetFrameRateCap(45);
    EXPECT_EQ(fw::Log::ErrorLines().size(), 2u);
    EXPECT_EQ(eng().device.playerQuality, 2);
    EXPECT_EQ(eng().device.frameRateCap, 30);
    EXPECT_EQ(eng().prefs().GetString(GraphicsSettings::QualityKey), "High");
}

}  // namespace
