// Text for the UI pass: glyphs of the game's two faces (Lato for reading, Bebas Neue for titles; DejaVu
// Sans where they are missing) rendered once per face and pixel size by SDL_ttf and packed into
// square coverage pages (one byte a pixel, rows top to bottom), with the layout of wrapped, centred
// text built from the same glyphs, so that what Measure says is what Layout draws. A page's pixels live
// in its texture: the atlas holds only each new glyph's coverage until the UI pass takes it.
// Without any font file every text is empty (one error line says why).
#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/Text.h"

namespace fw::ui {

// One glyph of laid-out text: where it lands relative to the text block's top left (pixels, y down)
// and where it sits on its page (texels).
struct PlacedGlyph {
    float x, y, w, h;
    int page;
    int u, v;
};

struct TextBlock {
    float width = 0, height = 0;  // the block's extent: the widest line, and the lines' height
    std::vector<PlacedGlyph> glyphs;
};

class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;
    // More pages than this are dropped at the next BeginFrame and refilled with what is drawn then.
    static constexpr int kMostPages = 4;

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    bool ready() const { return fonts_[0].path != nullptr; }
    // The font file a face is set in (null when none was found).
    const char* FontPath(TextFace face) const { return fonts_[Index(face)].path; }
    // Width in pixels of one unwrapped line of UTF-8 text at `pixelSize`, as Layout places it.
    int Measure(std::string_view text, int pixelSize, TextFace face = TextFace::Body);
    // `text` wrapped to `wrapWidth` pixels (at spaces, inside a word only when it alone is too long;
    // '\n' breaks too), each line centred on the widest. Invalid UTF-8 reads as U+FFFD.
    TextBlock Layout(std::string_view text, int pixelSize, int wrapWidth, TextFace face = TextFace::Body);

    // Drops the pages when they outgrew kMostPages (between frames, while no draw refers to them).
    void BeginFrame();

    // A glyph's coverage at (u, v) on its page, w x h bytes, rows top to bottom.
    struct Ink {
        int u = 0, v = 0, w = 0, h = 0;
        std::vector<std::uint8_t> coverage;
    };
    struct Page {
        int version = 0;       // changes with every change, for uploads
        int started = 0;       // the version the page began blank at: an older copy starts over blank
        std::vector<Ink> ink;  // glyphs packed since the last TakeInk
    };
    const std::vector<Page>& pages() const { return pages_; }
    // The glyphs packed on `page` since the last call, for its texture; the atlas keeps no copy.
    std::vector<Ink> TakeInk(int page);

private:
    struct Glyph {
        int page = -1, u = 0, v = 0, w = 0, h = 0;  // w == 0: nothing to draw (a space)
        int left = 0, top = 0;                      // offset from the pen at the line's top
        int advance = 0;
    };
    // One size of one font.
    struct Face {
        int font = 0;
        int pixelSize = 0;
        int height = 0, lineSkip = 0;
        std::map<std::uint32_t, Glyph> glyphs;
        std::map<std::uint64_t, int> kerning;  // by the pair's code points, first in the high half
    };
    // An opened font file: every size shares it (some 190 KB each otherwise).
    struct Font {
        const char* path = nullptr;
        TTF_Font* font = nullptr;
        int size = 0;
    };
    static int Index(TextFace face) { return face == TextFace::Heading ? 1 : 0; }
    static constexpr int kFallback = 2;  // DejaVu Sans: symbols the faces lack (arrows, stars)
    Face* FaceOf(int font, int pixelSize);
    TTF_Font* Sized(int font, int pixelSize);
    const Glyph& GlyphOf(Face& face, std::uint32_t codepoint);
    bool Pack(int w, int h, int& page, int& u, int& v);
    void Reset();
    int Advance(Face& face, std::uint32_t prev, std::uint32_t ch);

    bool ttfStarted_ = false;
    Font fonts_[3];
    std::map<int, Face> faces_;  // by font and size
    std::vector<Page> pages_;
    int changes_ = 0;                           // of any page: page versions never repeat
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;  // packing on the last page
};

// Code points of UTF-8 text; a broken sequence reads as one U+FFFD.
std::vector<std::uint32_t> DecodeUtf8(std::string_view text);

}  // namespace fw::ui
