/*
 * Lays out UTF-8 text as placed glyphs and keeps their coverage on shelf-packed pages. Layout and
 * Measure get a font at a size from FaceOf, decode the text and walk it with Advance, which has
 * GlyphOf draw and pack a glyph at its first use. One opened font object serves all sizes of its
 * file, so Sized has to run before that object is asked for kerning or pixels. New pages and newly
 * packed glyphs take their version from one shared counter. BeginFrame may empty the whole cache,
 * after which blocks laid out earlier hold stale page positions.
 */
#include "desktop/ui/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/Log.h"

namespace fw::ui {
namespace {

constexpr int kMinPixels = 6;
constexpr int kMaxPixels = 256;
constexpr int kPadding = 1;  // texels between glyphs, so linear filtering never reads a neighbour
constexpr std::uint32_t kReplacement = 0xFFFD;

// The first of `paths` that exists, null when none does.
template <std::size_t N>
const char* FirstFile(const char* const (&paths)[N]) {
    for (const char* p : paths) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return nullptr;
}

// Reading text: a sturdy humanist sans (fonts-lato), else DejaVu Sans (fonts-dejavu-core).
constexpr const char* kBodyFonts[] = {
    "/usr/share/fonts/truetype/lato/Lato-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
};
// Symbols a face lacks come from DejaVu Sans, which has nearly all of them.
constexpr const char* kFallbackFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
};
// Titles: a tall condensed display face (fonts-bebas-neue), else DejaVu Sans Bold.
constexpr const char* kHeadingFonts[] = {
    "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};

// One line of a paragraph: code points [begin, end) of the whole text, its width without trailing spaces.
struct Line {
    std::size_t begin, end;
    int width;
};

}  // namespace

// Takes the sequence length from the lead byte, then shifts in six bits per continuation byte: E2
// 82 AC starts as 2, becomes 0x82 and ends as 0x20AC.
std::vector<std::uint32_t> DecodeUtf8(std::string_view text) {
    std::vector<std::uint32_t> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int extra = b < 0x80           ? 0
                          : (b >> 5) == 0x6  ? 1
                          : (b >> 4) == 0xE  ? 2
                          : (b >> 3) == 0x1E ? 3
                                             : -1;
        std::uint32_t cp = extra == 0 ? b : extra == 1 ? b & 0x1Fu : extra == 2 ? b & 0x0Fu : b & 0x07u;
        bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3Fu);
        }
        // Overlong forms, surrogates and values past U+10FFFF are broken too.
        static constexpr std::uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        // ok is tested first because extra may be -1 here, which must not index kLeast. C0 80
        // decodes to 0, below the 0x80 required of two bytes, and is refused.
        ok = ok && cp >= kLeast[extra] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        out.push_back(ok ? cp : kReplacement);
        // After a failure only one byte is skipped, so a good character behind it survives: C3 41
        // gives U+FFFD, then 'A'.
        i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return out;
}

// Only looks up paths; FaceOf opens a file at its first use. Reset comes first because Pack counts
// on at least one page. If SDL_ttf does not start, the paths stay null and FaceOf refuses every
// request.
GlyphAtlas::GlyphAtlas() {
    Reset();
    if (TTF_Init() != 0) {
        Log::Error(std::string("text: SDL_ttf did not start: ") + TTF_GetError());
        return;
    }
    ttfStarted_ = true;
    fonts_[0].path = FirstFile(kBodyFonts);
    fonts_[1].path = FirstFile(kHeadingFonts);
    if (!fonts_[1].path) fonts_[1].path = fonts_[0].path;
    fonts_[kFallback].path = FirstFile(kFallbackFonts);
    if (!fonts_[0].path)
        Log::Error(
            "text: neither Lato nor DejaVu Sans found (Debian packages fonts-lato, fonts-dejavu-core); "
            "texts stay blank");
}

GlyphAtlas::~GlyphAtlas() {
    // Fonts have to be closed while SDL_ttf is still running, hence before TTF_Quit.
    for (Font& f : fonts_)
        if (f.font) TTF_CloseFont(f.font);
    if (ttfStarted_) TTF_Quit();
}

// Forgets every glyph and starts over with one blank page. The faces and their kerning stay, as
// neither refers to a page. The fresh number tells this page from the one that had index 0 before.
void GlyphAtlas::Reset() {
    for (auto& [size, face] : faces_) face.glyphs.clear();
    ++changes_;
    pages_.assign(1, {changes_, changes_, {}});
    shelfX_ = shelfY_ = shelfH_ = 0;
}

void GlyphAtlas::BeginFrame() {
    if (static_cast<int>(pages_.size()) > kMostPages) Reset();
}

// Finds or creates the entry for a font at a size; null when the file is missing, does not open or
// refuses the size. Pointers to entries stay valid while others are added, since std::map does not
// move its elements.
GlyphAtlas::Face* GlyphAtlas::FaceOf(int font, int pixelSize) {
    Font& file = fonts_[font];
    if (!file.path) return nullptr;
    pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
    // The clamped size stays below 1 << 16, so the two parts cannot mix: font 1 at 24 gives 65536
    // + 24 = 65560.
    const int key = font << 16 | pixelSize;
    auto it = faces_.find(key);
    if (it != faces_.end()) return &it->second;
    if (!file.font) {
        file.font = TTF_OpenFont(file.path, pixelSize);
        if (!file.font) {
            Log::Error(std::string("text: cannot open ") + file.path + ": " + TTF_GetError());
            // Later calls now return at the top, so the error is logged once and the file is not
            // tried again.
            file.path = nullptr;
            return nullptr;
        }
        file.size = pixelSize;
    }
    TTF_Font* f = Sized(font, pixelSize);
    if (!f) return nullptr;
    Face& face = faces_[key];
    face.font = font;
    face.pixelSize = pixelSize;
    face.height = TTF_FontHeight(f);
    face.lineSkip = TTF_FontLineSkip(f);
    return &face;
}

// Switches the shared font object to a size if it holds another. The result is good only until the
// same font is asked for a different size, so callers ask again before use.
TTF_Font* GlyphAtlas::Sized(int font, int pixelSize) {
    Font& file = fonts_[font];
    if (!file.font) return nullptr;
    if (file.size != pixelSize) {
        if (TTF_SetFontSize(file.font, pixelSize) != 0) {
            Log::Debug(std::string("text: no size ") + std::to_string(pixelSize) + ": " + TTF_GetError());
            return nullptr;
        }
        file.size = pixelSize;
    }
    return file.font;
}

// Places a box on the last page, left to right on shelves as tall as their tallest box; earlier
// pages get nothing more. False means the box and its padding exceed a page, and nothing has
// changed.
bool GlyphAtlas::Pack(int w, int h, int& page, int& u, int& v) {
    if (w + kPadding > kPageSize || h + kPadding > kPageSize) return false;
    // With shelfX_ at 1020 a box 10 wide would end at 1030, past 1024. Under a shelf at 0 that is
    // 30 tall, it lands at 31.
    if (shelfX_ + w > kPageSize) {  // next shelf
        shelfY_ += shelfH_ + kPadding;
        shelfX_ = 0;
        shelfH_ = 0;
    }
    if (shelfY_ + h > kPageSize) {  // next page
        ++changes_;
        pages_.push_back({changes_, changes_, {}});
        shelfX_ = shelfY_ = shelfH_ = 0;
    }
    page = static_cast<int>(pages_.size()) - 1;
    u = shelfX_;
    v = shelfY_;
    shelfX_ += w + kPadding;
    shelfH_ = std::max(shelfH_, h);
    return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::GlyphOf(Face& face, std::uint32_t codepoint) {
    auto it = face.glyphs.find(codepoint);
    if (it != face.glyphs.end()) return it->second;
    // Entered before the work is done, so a glyph that fails stays cached as blank and is not
    // retried until Reset. The reference survives the nested call below because std::map keeps its
    // elements in place.
    Glyph& g = face.glyphs[codepoint];
    TTF_Font* font = Sized(face.font, face.pixelSize);
    if (!font) return g;
    int rise = 0;  // from the fallback's top to the face's, so that both share a baseline
    // FaceOf opens the fallback's file the first time it is needed.
    if (!TTF_GlyphIsProvided32(font, codepoint) && face.font != kFallback &&
        FaceOf(kFallback, face.pixelSize))
        if (TTF_Font* fallback = Sized(kFallback, face.pixelSize);
            fallback && TTF_GlyphIsProvided32(fallback, codepoint)) {
            rise = TTF_FontAscent(font) - TTF_FontAscent(fallback);
            font = fallback;
        }
    // Neither font has it: the replacement glyph is copied under this code point and shares its
    // place on the page. Excluding kReplacement itself ends the recursion.
    if (!TTF_GlyphIsProvided32(font, codepoint) && codepoint != kReplacement) {
        g = GlyphOf(face, kReplacement);
        return g;
    }
    int minx = 0, maxx = 0, miny = 0, maxy = 0;
    if (TTF_GlyphMetrics32(font, codepoint, &minx, &maxx, &miny, &maxy, &g.advance) != 0) return g;
    SDL_Surface* drawn = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
    SDL_Surface* s = drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(drawn);
    if (!s) return g;
    // The inked box of the drawn glyph, whose surface starts at the pen (less a negative left bearing).
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    auto alpha = [s](int x, int y) {
        return static_cast<const std::uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3];
    };
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (alpha(x, y)) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    int page = 0, u = 0, v = 0;
    // A glyph without ink leaves x1 at -1 and takes no room; its w stays 0 and only its advance
    // counts.
    if (x1 >= 0 && Pack(x1 - x0 + 1, y1 - y0 + 1, page, u, v)) {
        g.page = page, g.u = u, g.v = v, g.w = x1 - x0 + 1, g.h = y1 - y0 + 1;
        g.left = x0 + std::min(0, minx);
        g.top = y0 + rise;
        Page& p = pages_[static_cast<std::size_t>(page)];
        Ink ink{u, v, g.w, g.h, std::vector<std::uint8_t>(static_cast<std::size_t>(g.w * g.h))};
        for (int y = 0; y < g.h; ++y)
            for (int x = 0; x < g.w; ++x)
                ink.coverage[static_cast<std::size_t>(y * g.w + x)] = alpha(x0 + x, y0 + y);
        p.ink.push_back(std::move(ink));
        p.version = ++changes_;
    }
    SDL_FreeSurface(s);
    return g;
}

// Leaves an empty list behind, so each glyph's coverage is handed out once.
std::vector<GlyphAtlas::Ink> GlyphAtlas::TakeInk(int page) {
    if (page < 0 || page >= static_cast<int>(pages_.size())) return {};
    return std::exchange(pages_[static_cast<std::size_t>(page)].ink, {});
}

// The distance from ch's pen to the next one, kerned against prev; a prev of 0 means ch starts the
// line. Kerning comes from the face's own font even when a glyph was borrowed from the fallback.
int GlyphAtlas::Advance(Face& face, std::uint32_t prev, std::uint32_t ch) {
    int kern = 0;
    if (prev) {
        // Kept per face: the font is asked only at the first sight of a pair, not in every frame.
        const std::uint64_t pair = std::uint64_t{prev} << 32 | ch;
        auto it = face.kerning.find(pair);
        if (it == face.kerning.end()) {
            TTF_Font* font = Sized(face.font, face.pixelSize);
            it = face.kerning.emplace(pair, font ? TTF_GetFontKerningSizeGlyphs32(font, prev, ch) : 0).first;
        }
        kern = it->second;
    }
    return GlyphOf(face, ch).advance + kern;
}

// Trailing spaces count here, while Layout leaves them out of a line's width. Measuring also draws
// and packs glyphs not seen before, through Advance.
int GlyphAtlas::Measure(std::string_view text, int pixelSize, TextFace typeface) {
    Face* face = FaceOf(Index(typeface), pixelSize);
    if (!face) return 0;
    int w = 0;
    std::uint32_t prev = 0;
    for (std::uint32_t ch : DecodeUtf8(text)) {
        if (ch == '\n') break;
        w += Advance(*face, prev, ch);
        prev = ch;
    }
    return w;
}

// The first pass splits the text into lines while filling in the pens, the second centres each
// line and emits its glyphs. With advances of 10 and a wrap width of 40, "ab cd" reaches 50 at the
// d and is cut at index 3 into two lines, each 20 wide.
TextBlock GlyphAtlas::Layout(std::string_view text, int pixelSize, int wrapWidth, TextFace typeface) {
    TextBlock block;
    Face* face = FaceOf(Index(typeface), pixelSize);
    if (!face || text.empty()) return block;
    const std::vector<std::uint32_t> cps = DecodeUtf8(text);
    // Pen positions of every code point within its line, from its line's start.
    std::vector<int> pen(cps.size() + 1, 0);
    std::vector<Line> lines;
    // Must run before the next line's first pen is set to 0, because after a wrap that entry is
    // also this line's end.
    auto width = [&](std::size_t begin, std::size_t end) {
        while (end > begin && cps[end - 1] == ' ') --end;
        return pen[end] - pen[begin];
    };
    std::size_t start = 0;
    std::size_t lastSpace = std::string_view::npos;
    for (std::size_t i = 0; i <= cps.size(); ++i) {
        // The end of the text closes a line as '\n' does, so text ending in '\n' gets an empty
        // last line that adds to the height.
        if (i == cps.size() || cps[i] == '\n') {
            lines.push_back({start, i, width(start, i)});
            start = i + 1;
            lastSpace = std::string_view::npos;
            if (i < cps.size()) pen[start] = 0;
            continue;
        }
        const int step = Advance(*face, i > start ? cps[i - 1] : 0, cps[i]);
        pen[i + 1] = pen[i] + step;
        if (cps[i] == ' ') {
            lastSpace = i;
            continue;
        }
        // The i == start case leaves a code point wider than the wrap width on its line, so every
        // cut moves forward.
        if (wrapWidth <= 0 || pen[i + 1] - pen[start] <= wrapWidth || i == start) continue;
        // Too wide: break after the last space, else before this code point.
        const std::size_t cut = lastSpace != std::string_view::npos ? lastSpace + 1 : i;
        lines.push_back({start, cut, width(start, cut)});
        start = cut;
        lastSpace = std::string_view::npos;
        // The pens of [start, i] restart at the cut; kerning across the cut is dropped with it.
        pen[start] = 0;
        for (std::size_t k = start; k <= i; ++k)
            pen[k + 1] = pen[k] + Advance(*face, k > start ? cps[k - 1] : 0, cps[k]);
    }
    for (const Line& l : lines) block.width = std::max(block.width, static_cast<float>(l.width));
    block.height = static_cast<float>(face->height + face->lineSkip * (static_cast<int>(lines.size()) - 1));
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const Line& l = lines[n];
        // Rounded down so that each line begins on a whole pixel: 25 spare pixels give 12.
        const float x0 = std::floor((block.width - static_cast<float>(l.width)) * 0.5f);
        const float top = static_cast<float>(face->lineSkip * static_cast<int>(n));
        for (std::size_t i = l.begin; i < l.end; ++i) {
            const Glyph& g = GlyphOf(*face, cps[i]);
            if (g.w == 0) continue;
            block.glyphs.push_back({x0 + static_cast<float>(pen[i] + g.left), top + static_cast<float>(g.top),
                                    static_cast<float>(g.w), static_cast<float>(g.h), g.page, g.u, g.v});
        }
    }
    return block;
}

}  // namespace fw::ui
