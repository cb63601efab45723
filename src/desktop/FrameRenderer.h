// Draws one frame into an SDL renderer: a sky, the world through the active camera (WorldPainter), then
// the widgets (UiLayout) with their texts, then the window's own layers (OverlayFrame: an ad card, a
// banner, the review dialog). Reads the engine only. Presenting is the caller's.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "desktop/OverlayFrame.h"
#include "desktop/TextPainter.h"
#include "desktop/UiLayout.h"
#include "desktop/WorldPainter.h"

namespace fw {

class Engine;
class Widget;
class Button;
class Image;
class InputField;
class PrizeWheel;
struct Texture;

// What the pointer and keyboard do to the widgets, for highlights and the field being typed into.
struct PointerState {
    const Widget* hovered = nullptr;
    const Widget* pressed = nullptr;
    const InputField* editing = nullptr;
    std::string editText;
    std::string overlayHovered, overlayPressed;  // ids of the card's buttons
};

class FrameRenderer {
public:
    explicit FrameRenderer(SDL_Renderer* renderer);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    void Draw(const Engine& engine, const PointerState& pointer);
    // Off: only the widgets and overlays are painted, over what the target holds (the GL world).
    void SetWorldDrawn(bool drawn) { worldDrawn_ = drawn; }

    // Where the widgets and the overlays were drawn in the last frame.
    const std::vector<PlacedWidget>& placed() const { return placed_; }
    const OverlayFrame& overlays() const { return overlays_; }

private:
    void DrawSky(float w, float h);
    void DrawWorld();
    void DrawWidget(const PlacedWidget& p, const PointerState& pointer);
    void DrawButton(const Button& b, const PlacedWidget& p, const PointerState& pointer);
    void DrawImage(const Image& image, const ScreenRect& r);
    // A prize wheel on an image's object draws in its place: coloured segments with their prizes,
    // turned with the wheel, under a pointer at the top.
    void DrawWheel(const PrizeWheel& wheel, const ScreenRect& r, float scale);
    void DrawLabel(const std::string& text, const ScreenRect& r, int pixelSize, Color color);
    // The window's own layers, in FrameOverlays.cpp.
    void DrawBanner();
    void DrawCard(const OverlayCard& card, const PointerState& pointer);
    void DrawCardButton(const OverlayCard& card, const OverlayButton& b, const PointerState& pointer);
    void DrawStar(const ScreenRect& r, Color fill, Color edge);
    void Fill(const ScreenRect& r, Color c);
    void Frame(const ScreenRect& r, Color c);
    SDL_Texture* TextureOf(const std::shared_ptr<const Texture>& texture);

    SDL_Renderer* renderer_;
    bool worldDrawn_ = true;
    TextPainter text_;
    WorldPainter painter_;
    WorldFrame world_;
    std::vector<PlacedWidget> placed_;
    OverlayFrame overlays_;
    std::vector<SDL_Vertex> vertices_;
    struct Uploaded {
        std::weak_ptr<const Texture> source;
        SDL_Texture* texture;
    };
    std::map<const Texture*, Uploaded> textures_;
};

// A readable caption made from an object's name for a button that carries no text of its own:
// "ReviveCoinsBtn" reads "Revive Coins".
std::string CaptionFromName(const std::string& name);

}  // namespace fw
