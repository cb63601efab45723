/*
 * Holds the quality preset table and the setters for quality and resolution, which log a bad value
 * and keep the earlier state.
 */
#include "engine/Device.h"

#include <algorithm>

#include "engine/Log.h"

namespace fw {
namespace {

// Row order is the quality index, lowest first.
constexpr QualityPreset kPresets[DeviceState::kQualityLevelCount] = {
    {"Low", 0.6f, 0, 512, 0.35f, 0.5f},
    {"Medium", 1.0f, 20, 1024, 0.5f, 0.7f},
    {"High", 1.0f, 40, 2048, 0.75f, 1.0f},
    {"Ultra", 1.0f, 80, 2048, 1.0f, 1.25f},
};

}  // namespace

void DeviceState::SetQualityLevel(int index) {
    if (index < 0 || index >= kQualityLevelCount) {
        Log::Error("quality level " + std::to_string(index) + " does not exist");
        return;
    }
    qualityLevel = index;
}

const QualityPreset& DeviceState::Preset(int index) {
    // qualityLevel is a public field and can bypass the setter's check, so a stray 7 reads the
    // last row.
    return kPresets[std::clamp(index, 0, kQualityLevelCount - 1)];
}

void DeviceState::SetResolution(int width, int height, bool full) {
    if (width <= 0 || height <= 0) {
        Log::Error("screen resolution " + std::to_string(width) + "x" + std::to_string(height) + " refused");
        return;
    }
    screenWidth = width;
    screenHeight = height;
    fullScreen = full;
}

}  // namespace fw
