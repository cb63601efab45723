// Text for the desktop renderer: DejaVu Sans through SDL_ttf, one font per pixel size, and a texture
// per distinct line of text, kept while it is drawn and dropped a few seconds after it was last used.
// Without a font file every draw does nothing (one error line says why).
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>

#include "desktop/UiLayout.h"
#include "engine/Math.h"

namespace fw {

class TextPainter {
public:
    explicit TextPainter(SDL_Renderer* renderer);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    bool ready() const { return fontPath_ != nullptr; }
    // Draws `text` centred in `box`, wrapped to its width, at `pixelSize` window pixels.
    void Draw(const std::string& text, const ScreenRect& box, int pixelSize, Color color);
    // Width in window pixels of one unwrapped line.
    int Measure(const std::string& text, int pixelSize);
    // Ends a frame: textures unused for a while are released.
    void EndFrame();

private:
    using Key = std::tuple<std::string, int, std::uint32_t, int>;  // text, size, RGBA, wrap width
    struct Entry {
        SDL_Texture* texture;
        int w, h;
        long lastUsed;
    };
    TTF_Font* Font(int pixelSize);

    SDL_Renderer* renderer_;
    const char* fontPath_ = nullptr;
    bool ttfStarted_ = false;
    std::map<int, TTF_Font*> fonts_;
    std::map<Key, Entry> cache_;
    long frame_ = 0;
};

}  // namespace fw
