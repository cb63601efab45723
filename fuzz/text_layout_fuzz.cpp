// Any text a label may show (a typed player name, a downloaded title): decoding and wrapping must stay
// within the text and every glyph within its atlas page, at any size and wrap width. The first two
// bytes pick the pixel size and the width; the rest is the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "desktop/ui/GlyphAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fw::ui::GlyphAtlas atlas;  // glyphs stay cached across runs, as in the game
    if (size < 2 || !atlas.ready()) return 0;
    const int pixels = 6 + data[0] % 60, wrap = data[1] * 2;
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    atlas.BeginFrame();
    const fw::ui::TextBlock block = atlas.Layout(text, pixels, wrap);
    const int pages = static_cast<int>(atlas.pages().size());
    for (const fw::ui::PlacedGlyph& g : block.glyphs)
        if (g.page < 0 || g.page >= pages || g.u < 0 || g.v < 0 || g.w <= 0 || g.h <= 0 ||
            g.u + g.w > fw::ui::GlyphAtlas::kPageSize || g.v + g.h > fw::ui::GlyphAtlas::kPageSize)
            std::abort();
    if (atlas.Measure(text, pixels) < 0 || block.width < 0 || block.height < 0) std::abort();
    return 0;
}
