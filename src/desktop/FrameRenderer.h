// Draws one frame into an SDL renderer: a sky, the world through the active camera (WorldPainter), then
// the UI (UiPainter's draw list: widgets with their texts, then the window's own layers). Reads the
// engine only. Presenting is the caller's.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <vector>

#include "desktop/OverlayFrame.h"
#include "desktop/UiLayout.h"
#include "desktop/WorldPainter.h"
#include "desktop/ui/GlyphAtlas.h"
#include "desktop/ui/UiDrawList.h"
#include "desktop/ui/UiFrame.h"
#include "desktop/ui/UiPainter.h"

namespace fw {

class Engine;
struct Texture;

class FrameRenderer {
public:
    explicit FrameRenderer(SDL_Renderer* renderer);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    void Draw(const Engine& engine, const PointerState& pointer);

    // Where the widgets and the overlays were drawn in the last frame.
    const std::vector<PlacedWidget>& placed() const { return ui_.placed; }
    const OverlayFrame& overlays() const { return ui_.overlays; }

private:
    void DrawSky(float w, float h);
    void DrawWorld();
    void DrawUi();
    SDL_Texture* TextureOf(const std::shared_ptr<const Texture>& texture);
    SDL_Texture* AtlasPage(int page);

    SDL_Renderer* renderer_;
    WorldPainter painter_;
    WorldFrame world_;
    UiFrame ui_;
    ui::GlyphAtlas atlas_;
    ui::UiPainter uiPainter_{atlas_};
    ui::UiDrawList drawList_;
    std::vector<SDL_Vertex> vertices_;
    struct Uploaded {
        std::weak_ptr<const Texture> source;
        SDL_Texture* texture;
    };
    std::map<const Texture*, Uploaded> textures_;
    struct Page {
        SDL_Texture* texture = nullptr;
        int version = -1;
    };
    std::vector<Page> pages_;
};

}  // namespace fw
