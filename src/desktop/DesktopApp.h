// The desktop front end: a window on SDL2 in which the engine runs at real frame times. Window size,
// full screen, vertical sync and the frame-rate cap follow the engine's device state (and a resized
// window writes its size back there). Each frame: window events → input → engine step → render (GL ES
// 3.0, GlFrame) → present → sound.
#pragma once

#include <string>

namespace fw {

class Engine;

struct DesktopOptions {
    std::string title = "Fangwood";
    long frames = -1;            // frames to run before closing by itself; -1: until the player quits
    std::string screenshotPath;  // PNG of the last frame, written when `frames` ran out
};

enum class DesktopStatus {
    Closed,     // the player (or the game, or `frames`) ended the run; the engine had its quit notice
    NoDisplay,  // no window could be opened; the engine was not touched
};

// Blocks until the run ends. `why` tells what failed for NoDisplay, and notes a missing sound device or
// a screenshot that could not be written.
DesktopStatus RunDesktop(Engine& engine, const DesktopOptions& options, std::string& why);

}  // namespace fw
