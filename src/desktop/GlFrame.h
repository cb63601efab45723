// A frame of the window on GL ES 3.0: the world (WorldRenderer) at the quality preset's render scale,
// then the UI pass at the window's full resolution, then swapping with one frame in flight (a fence per
// frame: the CPU never queues a second frame behind one the GPU has not finished). World canvases
// (health bars) are drawn right after the world, the screen's widgets and the window's layers on top.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop/gl/FrameFence.h"
#include "desktop/gl/GlContext.h"
#include "desktop/gl/Targets.h"
#include "desktop/render/WorldRenderer.h"
#include "desktop/ui/UiFrame.h"
#include "desktop/ui/UiPass.h"

namespace fw {

class Engine;

// The preset used on a software rasteriser when the game asks for more: it holds the frame rate there.
inline constexpr int kSoftwareQualityLevel = 1;

// The preset the frame draws with: the player's pick when there is one, else the game's, capped on a
// software rasteriser.
int FrameQualityLevel(const DeviceState& device, bool software);
RenderQuality FrameQuality(const DeviceState& device, bool software);

class GlFrame {
public:
    // Null with the reason when there is no GL ES 3.0 context or the shaders are refused.
    static std::unique_ptr<GlFrame> Create(SDL_Window* window, std::string& why);
    ~GlFrame();

    // Waits until the previous frame is drawn, then draws this one (world, then UI) into the back buffer.
    void Render(const Engine& engine, const PointerState& pointer);
    // The back buffer as a PNG; call after Render and before Swap.
    bool Screenshot(const std::string& path, std::string& why) const;
    void Swap();

    gl::Context& context() { return *context_; }
    WorldRenderer& world() { return world_; }
    // Where the UI pass put the widgets and the overlays in the last frame (stable addresses).
    const std::vector<PlacedWidget>& placed() const { return ui_.placed; }
    const OverlayFrame& overlays() const { return ui_.overlays; }
    // The quality the last frame drew with.
    const RenderQuality& quality() const { return quality_; }
    // Draws with this device quality level whatever the device and the renderer say (benchmarks);
    // -1 goes back to FrameQuality.
    void ForceQualityLevel(int level) { forcedLevel_ = level; }

private:
    GlFrame(std::unique_ptr<gl::Context> context);
    void Composite(GLuint texture, bool flipY, bool blend) const;

    std::unique_ptr<gl::Context> context_;
    WorldRenderer world_;
    gl::VertexArray screenVao_;
    RenderQuality quality_;
    gl::FrameFence fence_;
    int forcedLevel_ = -1;
    bool windowDepth_ = false;  // the window's own depth buffer, which an unscaled world draws with
    ui::UiPass uiPass_;
    UiFrame ui_;
};

}  // namespace fw
