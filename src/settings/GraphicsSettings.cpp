/*
 * Keeps three things in step: the stored preferences, the live device state and the two optional
 * labels. Start copies the stored choices to the device, with fallbacks for unknown values. The
 * setters refuse a bad choice before touching anything, then store it, apply it and refresh the
 * labels. The Next functions step on from the stored choice and go through those setters.
 */
#include "settings/GraphicsSettings.h"

#include <algorithm>
#include <array>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

// The order is the button's cycle. kDefaultFrameRate must stay in this list, because NextFrameRate
// looks up the stored cap here and steps on from where it finds it.
constexpr std::array<int, 3> kCaps = {30, 60, 0};
constexpr const char* kAutoName = "auto";

bool IsCap(int framesPerSecond) {
    return std::find(kCaps.begin(), kCaps.end(), framesPerSecond) != kCaps.end();
}

}  // namespace

void GraphicsSettings::Start() {
    fw::DeviceState& d = engine().device;
    d.playerQuality = StoredQuality();
    d.frameRateCap = StoredFrameRate();
    Show();
}

int GraphicsSettings::StoredQuality() const {
    const std::string stored = engine().prefs().GetString(QualityKey, kAutoName);
    // Matching by name rather than index keeps a stored choice valid if the presets change places.
    for (int i = 0; i < fw::DeviceState::kQualityLevelCount; ++i)
        if (stored == fw::DeviceState::Preset(i).name) return i;
    return kAuto;
}

int GraphicsSettings::StoredFrameRate() const {
    const int stored = engine().prefs().GetInt(FrameRateKey, kDefaultFrameRate);
    return IsCap(stored) ? stored : kDefaultFrameRate;
}

void GraphicsSettings::SetQuality(int choice) {
    if (choice != kAuto && (choice < 0 || choice >= fw::DeviceState::kQualityLevelCount)) {
        fw::Log::Error("graphics quality " + std::to_string(choice) + " does not exist");
        return;
    }
    engine().prefs().SetString(QualityKey,
                               choice == kAuto ? kAutoName : fw::DeviceState::Preset(choice).name);
    engine().device.playerQuality = choice;
    Show();
}

void GraphicsSettings::SetFrameRateCap(int framesPerSecond) {
    if (!IsCap(framesPerSecond)) {
        fw::Log::Error("frame-rate cap " + std::to_string(framesPerSecond) + " is not offered");
        return;
    }
    engine().prefs().SetInt(FrameRateKey, framesPerSecond);
    engine().device.frameRateCap = framesPerSecond;
    Show();
}

void GraphicsSettings::NextQuality() {
    const int now = StoredQuality();
    // kAuto is -1, so auto steps to preset 0; with four presets, 3 + 1 reaches the count and wraps
    // to auto.
    SetQuality(now + 1 >= fw::DeviceState::kQualityLevelCount ? kAuto : now + 1);
}

void GraphicsSettings::NextFrameRate() {
    const auto at = std::find(kCaps.begin(), kCaps.end(), StoredFrameRate());
    SetFrameRateCap(at + 1 == kCaps.end() ? kCaps.front() : *(at + 1));
}

std::string GraphicsSettings::QualityName(int choice) {
    if (choice < 0 || choice >= fw::DeviceState::kQualityLevelCount) return "Auto";
    return fw::DeviceState::Preset(choice).name;
}

std::string GraphicsSettings::FrameRateName(int framesPerSecond) {
    return framesPerSecond == 0 ? "Unlimited" : std::to_string(framesPerSecond);
}

void GraphicsSettings::Show() {
    // The labels read the device, not the preferences, so callers must write the device state
    // first.
    if (qualityText) qualityText->text = QualityName(engine().device.playerQuality);
    if (frameRateText) frameRateText->text = FrameRateName(engine().device.frameRateCap);
}
