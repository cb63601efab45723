/*
 * Draws centred text by rendering each distinct combination of text, size, colour and wrap width
 * into a texture and copying that texture on later draws. Draw looks up or fills the cache and
 * stamps the entry with the current frame; EndFrame, meant to run once per frame, advances the
 * count and evicts what has gone stale. Fonts are opened on first use and kept until destruction.
 */
#include "desktop/TextPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/Log.h"

namespace fw {
namespace {

// Counted in frames, not time: about 3 seconds at 60 frames a second.
constexpr long kKeepFrames = 180;
constexpr int kMinPixels = 6;
constexpr int kMaxPixels = 256;

const char* FindFont() {
    static const char* const kPaths[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf",
    };
    for (const char* p : kPaths) {
        // With an error code, a path that cannot be examined counts as no file instead of
        // throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return nullptr;
}

std::uint8_t Channel(float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255)); }

}  // namespace

TextPainter::TextPainter(SDL_Renderer* renderer) : renderer_(renderer) {
    if (TTF_Init() != 0) {
        Log::Error(std::string("text: SDL_ttf did not start: ") + TTF_GetError());
        return;
    }
    ttfStarted_ = true;
    fontPath_ = FindFont();
    if (!fontPath_)
        Log::Error("text: no DejaVuSans.ttf found (Debian package fonts-dejavu-core); texts stay blank");
}

// The painter must go before its renderer, since SDL frees a renderer's textures along with it.
// Fonts must be closed before TTF_Quit.
TextPainter::~TextPainter() {
    for (auto& [key, e] : cache_) SDL_DestroyTexture(e.texture);
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* TextPainter::Font(int pixelSize) {
    if (!fontPath_) return nullptr;
    pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontPath_, pixelSize);
    if (!f) {
        Log::Error(std::string("text: cannot open ") + fontPath_ + ": " + TTF_GetError());
        // Forgetting the path stops later attempts, so the error is logged once and ready() turns
        // false.
        fontPath_ = nullptr;
        return nullptr;
    }
    TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
    fonts_[pixelSize] = f;
    return f;
}

int TextPainter::Measure(const std::string& text, int pixelSize) {
    TTF_Font* f = Font(pixelSize);
    int w = 0, h = 0;
    if (f && !text.empty()) TTF_SizeUTF8(f, text.c_str(), &w, &h);
    return w;
}

void TextPainter::Draw(const std::string& text, const ScreenRect& box, int pixelSize, Color color) {
    if (text.empty() || color.a <= 0) return;
    TTF_Font* f = Font(pixelSize);
    if (!f) return;
    // Same clamp as in Font, so sizes 2 and 6 share one cache entry instead of being rendered
    // twice.
    pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
    // At least 1, because SDL_ttf takes a wrap width of 0 to mean breaking only at newlines.
    const int wrap = std::max(1, static_cast<int>(box.w));
    const std::uint32_t rgba = (std::uint32_t{Channel(color.r)} << 24) |
                               (std::uint32_t{Channel(color.g)} << 16) |
                               (std::uint32_t{Channel(color.b)} << 8) | Channel(color.a);
    Key key{text, pixelSize, rgba, wrap};
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        // Rendered opaque; the alpha is applied once, through the texture's alpha mod below.
        SDL_Color c{Channel(color.r), Channel(color.g), Channel(color.b), 255};
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), c, static_cast<Uint32>(wrap));
        if (!s) return;  // e.g. text that is no valid UTF-8
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
        int w = s->w, h = s->h;
        SDL_FreeSurface(s);
        if (!t) return;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(t, Channel(color.a));
        it = cache_.emplace(key, Entry{t, w, h, frame_}).first;
    }
    Entry& e = it->second;
    e.lastUsed = frame_;
    SDL_FRect dst{box.x + (box.w - static_cast<float>(e.w)) * 0.5f,
                  box.y + (box.h - static_cast<float>(e.h)) * 0.5f, static_cast<float>(e.w),
                  static_cast<float>(e.h)};
    SDL_RenderCopyF(renderer_, e.texture, nullptr, &dst);
}

void TextPainter::EndFrame() {
    ++frame_;
    for (auto it = cache_.begin(); it != cache_.end();) {
        // An entry last drawn in frame 10 goes when the count reaches 191.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace fw
