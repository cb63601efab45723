// Device and application state that a window, the headless runner or a test sets.
#pragma once

#include <string>

#include "engine/render/SkyMaterial.h"

namespace fw {

enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight, PortraitUpsideDown };
enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

// What one quality preset asks of the renderer. Headless runs only keep the choice.
struct QualityPreset {
    const char* name;
    float renderScale;        // fraction of the screen resolution actually drawn
    float shadowDistance;     // metres; 0 = no shadows
    int shadowMapSize;        // texels along a side
    float vegetationDensity;  // fraction of thinnable instances drawn
    float drawDistanceScale;  // multiplies instanced meshes' draw and detail distances
};

struct DeviceState {
    static constexpr int kQualityLevelCount = 4;

    int systemMemoryMB = 4096;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    NetworkReachability reachability = NetworkReachability::ViaLocalAreaNetwork;
    int qualityLevel = 2;      // quality preset index, 0 (lowest) to 3
    int targetFrameRate = -1;  // -1: the platform's default
    // The player's graphics settings, which win over what the game sets: a preset index 0..3, kept even
    // on a software rasteriser, or -1 for the game's own pick; a frame-rate cap, 0 for none, or -1 for
    // targetFrameRate.
    int playerQuality = -1;
    int frameRateCap = -1;
    int vSyncCount = 1;  // 0: off; n: present every n-th vertical blank
    int screenWidth = 1280;
    int screenHeight = 720;
    bool fullScreen = false;
    // Window pixels a banner's band keeps from the screen canvas, above it and below it.
    int canvasTop = 0, canvasBottom = 0;
    // The screen-sleep setting the game asks for (-1: never sleep, -2: the system's): the menu keeps a
    // phone's screen awake; a desktop window has no screen sleep to apply it to.
    int sleepTimeout = -2;
    // The scene's sky, which the sky pass draws; a scene load puts the default back.
    SkyMaterial skyMaterial;
    // False when no one sees the frames (a headless run): work that only shows on screen, such as
    // fading what hides the wolf or placing radar markers, is skipped.
    bool drawn = true;

    // An index outside 0..3 keeps the current preset and writes an error line.
    void SetQualityLevel(int index);
    const QualityPreset& quality() const { return Preset(qualityLevel); }
    static const QualityPreset& Preset(int index);  // index clamped to 0..3
    // Non-positive sizes keep the current resolution and write an error line.
    void SetResolution(int width, int height, bool full);
    bool online() const { return reachability != NetworkReachability::NotReachable; }
};

}  // namespace fw
