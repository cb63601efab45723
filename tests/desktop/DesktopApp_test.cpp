#include "desktop/DesktopApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/ImageDecoder.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "support/EngineTest.h"
#include "support/PinGlDriver.h"

namespace fw::testing {
namespace {

class QuitProbe : public Component {
public:
    int frames = 0;
    int quits = 0;
    void Update() override { ++frames; }
    void OnApplicationQuit() override { ++quits; }
};

// SDL's offscreen video driver (with Mesa's EGL) and dummy sound driver stand in for a display and a
// sound card.
class DesktopAppTest : public EngineTest {
protected:
    DesktopAppTest() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        PreloadGlDriver();
    }
    ~DesktopAppTest() override {
        // The environment belongs to the whole process, so it is cleared for the tests that
        // follow.
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
    }
};

TEST_F(DesktopAppTest, RunsTheGivenFramesSavesTheLastAndSendsTheQuitNotice) {
    QuitProbe& probe = eng().CreateObject("Probe").AddComponent<QuitProbe>();
    eng().CreateObject("Play").AddComponent<Button>();
    eng().device.screenWidth = 320;
    eng().device.screenHeight = 180;
    const auto shot = std::filesystem::temp_directory_path() / "fangwood_desktop_test.png";
    // A picture left by an earlier run would otherwise pass for a new one.
    std::filesystem::remove(shot);
    DesktopOptions options;
    options.frames = 3;
    options.screenshotPath = shot.string();
    std::string why;
    ASSERT_EQ(RunDesktop(eng(), options, why), DesktopStatus::Closed) << why;
    EXPECT_EQ(probe.frames, 3);
    EXPECT_EQ(probe.quits, 1);
    EXPECT_GT(eng().time.time, 0);
    std::ifstream png(shot, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
    Texture picture;
    std::string error;
    ASSERT_TRUE(DecodeImage(bytes, picture, error)) << why << error;
    EXPECT_EQ(picture.width, 320);
    EXPECT_EQ(picture.height, 180);
    // Not blank: the sky's gradient and the button differ from the first pixel.
    int differing = 0;
    // Sums how far red and blue are from the first pixel's: 10 and 25 make 35, which counts. More
    // than 5760 of the 57600 pixels must differ.
    for (std::size_t i = 0; i + 4 <= picture.rgba.size(); i += 4)
        differing +=
            std::abs(picture.rgba[i] - picture.rgba[0]) + std::abs(picture.rgba[i + 2] - picture.rgba[2]) >
            30;
    EXPECT_GT(differing, 320 * 180 / 10);
    std::filesystem::remove(shot);
}

TEST_F(DesktopAppTest, WithoutADisplayItSaysSoAndLeavesTheEngineAlone) {
    // Undoes the fixture's choice of driver, so that SDL has to look for a real display.
    unsetenv("SDL_VIDEODRIVER");
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (display || wayland) GTEST_SKIP() << "this machine has a display";
    QuitProbe& probe = eng().CreateObject("Probe").AddComponent<QuitProbe>();
    std::string why;
    EXPECT_EQ(RunDesktop(eng(), {}, why), DesktopStatus::NoDisplay);
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(probe.quits, 0);
    EXPECT_EQ(eng().time.frameCount, 0);
}

}  // namespace
}  // namespace fw::testing
