// The player's graphics settings: the quality preset, or "auto" (the game's own pick, held at Medium on a
// software rasteriser), and the frame-rate cap. Each is stored and put on the device at once; the stored
// choices are put there again whenever a scene's settings start.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Text.h"

class GraphicsSettings : public fw::Component {
public:
    static constexpr const char* QualityKey = "GraphicsQuality";  // text: "auto" or a preset's name
    static constexpr const char* FrameRateKey = "FrameRateCap";   // int: 30, 60 or 0 (no cap)
    static constexpr int kAuto = -1;
    static constexpr int kDefaultFrameRate = 60;

    fw::Handle<fw::Text> qualityText, frameRateText;  // show the choices; either may be empty

    void Start() override;

    // `choice`: kAuto or a preset index 0..3 (anything else is refused with an error line).
    void SetQuality(int choice);
    // 30, 60 or 0 for no cap (anything else is refused with an error line).
    void SetFrameRateCap(int framesPerSecond);
    // The buttons' listeners: auto, Low, ..., Ultra, auto; 30, 60, no cap, 30.
    void NextQuality();
    void NextFrameRate();

    // The stored choice: kAuto when absent or not a preset's name.
    int StoredQuality() const;
    // The stored cap: kDefaultFrameRate when absent or not one of the caps.
    int StoredFrameRate() const;
    static std::string QualityName(int choice);             // "Auto" or the preset's name
    static std::string FrameRateName(int framesPerSecond);  // "30", "60", "Unlimited"

private:
    void Show();
};
