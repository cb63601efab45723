/*
 * Paints one frame through SDL from back to front: sky, world triangles and lines, placed widgets,
 * the banner and last the overlay card. Draw refills the world, overlay and widget lists held in
 * members, and the drawing steps then read them, so those steps depend on Draw having run its
 * earlier stages. Plain shapes end in SDL fill, outline, line or geometry calls, while sprites go
 * through a texture cache keyed by the address of the source image. That cache does not keep the
 * images alive and is swept at the end of each frame.
 */
#include "platform/desktop/FrameRenderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "platform/Engine.h"
#include "platform/PrizeWheel.h"
#include "platform/Sprite.h"
#include "platform/desktop/CameraView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace fw {
namespace {

constexpr Color kSkyTop{0.42f, 0.62f, 0.84f, 1};
constexpr Color kSkyHorizon{0.78f, 0.86f, 0.92f, 1};
constexpr Color kButton{0.20f, 0.36f, 0.58f, 1};
constexpr Color kButtonDead{0.36f, 0.36f, 0.40f, 1};
constexpr Color kButtonEdge{0.85f, 0.90f, 1.0f, 0.9f};
// The track and fill colours are shared by sliders, scrollbars, input field frames and the card's
// progress bar, so a change here shows in several places.
constexpr Color kTrack{0.12f, 0.12f, 0.16f, 0.85f};
constexpr Color kFill{0.32f, 0.72f, 0.42f, 1};
constexpr Color kHandle{0.96f, 0.96f, 0.96f, 1};
constexpr Color kField{0.96f, 0.96f, 0.94f, 1};
constexpr Color kFieldText{0.08f, 0.08f, 0.10f, 1};
constexpr Color kPlaceholder{0.50f, 0.50f, 0.52f, 1};
constexpr float kCaptionPixels = 22;  // reference pixels
constexpr Color kAdShade{0.07f, 0.08f, 0.10f, 1};
constexpr Color kAdPanel{0.15f, 0.30f, 0.36f, 1};
constexpr Color kBadge{0.98f, 0.80f, 0.20f, 1};
constexpr Color kInk{0.10f, 0.10f, 0.12f, 1};
constexpr Color kDialog{0.98f, 0.98f, 0.97f, 1};
constexpr Color kLink{0.16f, 0.38f, 0.78f, 1};
constexpr Color kStarLit{1.0f, 0.76f, 0.12f, 1};
constexpr Color kStarDim{0.80f, 0.80f, 0.83f, 1};
// Segments take these colours in turn by index; DrawWheel's rule for the last segment relies on
// there being four of them.
constexpr Color kWheelColors[] = {
    {0.90f, 0.30f, 0.22f, 1}, {0.98f, 0.76f, 0.18f, 1}, {0.22f, 0.62f, 0.36f, 1}, {0.22f, 0.46f, 0.82f, 1}};
constexpr Color kWheelHub{0.15f, 0.12f, 0.10f, 1};
// Each segment's arc is approximated by this many thin triangles: with 8 segments of 45 degrees,
// one step covers 5.625 degrees.
constexpr int kWheelStepsPerSegment = 8;

// Clamping comes before rounding, so a colour brightened past 1 saturates at 255 instead of
// wrapping round; 0.5 becomes 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
SDL_FRect ToSdl(const ScreenRect& r) { return {r.x, r.y, r.w, r.h}; }
// Scales brightness but keeps alpha. Results above 1 are allowed here because Byte clamps them
// later.
Color Times(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Equal bounds give 0 instead of a division by zero. A reversed range works too: value 4 from 10
// to 0 gives 0.6.
float Fraction(float value, float lo, float hi) { return hi != lo ? Clamp01((value - lo) / (hi - lo)) : 0; }

// Decides whether DrawButton must invent a caption. Disabled or empty texts do not count, so a
// button whose label is blank still gets one from its name.
bool HasOwnText(const Object& o) {
    for (Text* t : o.GetComponentsInChildren<Text>())
        if (t->isActiveAndEnabled() && !t->text.empty()) return true;
    return false;
}

// Looks at the button's own object only. When an active image is there, DrawButton leaves the body
// to it and adds just a pointer tint.
bool HasImage(const Object& o) {
    for (Image* i : o.GetComponents<Image>())
        if (i->isActiveAndEnabled()) return true;
    return false;
}

// A sprite known only by name ("button_orange") paints as the colour its name says, else as it is.
Color NamedColor(const std::string& name, Color tint) {
    static const struct {
        const char* word;
        Color color;
    } kWords[] = {
        {"orange", {0.96f, 0.55f, 0.12f, 1}},
        {"black", {0.08f, 0.08f, 0.09f, 1}},
        {"white", {1, 1, 1, 1}},
        {"red", {0.85f, 0.18f, 0.16f, 1}},
        {"green", {0.25f, 0.70f, 0.30f, 1}},
        {"blue", {0.20f, 0.40f, 0.85f, 1}},
        {"yellow", {0.98f, 0.85f, 0.20f, 1}},
        {"gold", {1.0f, 0.80f, 0.15f, 1}},
        {"coin", {1.0f, 0.80f, 0.15f, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},
    };
    // The first word in table order found anywhere in the name wins, matching case: "coin_green"
    // paints green because that entry comes before "coin". The tint multiplies the result, alpha
    // included.
    for (auto& w : kWords)
        if (name.find(w.word) != std::string::npos)
            return {w.color.r * tint.r, w.color.g * tint.g, w.color.b * tint.b, w.color.a * tint.a};
    return tint;
}

}  // namespace

// Makes a readable caption from an object name: one known suffix is cut, underscores become spaces
// and joined words are split, so "PlayAgainBtn" gives "Play Again".
std::string CaptionFromName(const std::string& name) {
    std::string base = name;
    // At most one suffix goes, and only if something is left, so an object named just "Button"
    // keeps its whole name.
    for (const char* suffix : {"Button", "Btn", "btn", "Listener"})
        if (base.size() > std::strlen(suffix) && base.ends_with(suffix)) {
            base.resize(base.size() - std::strlen(suffix));
            break;
        }
    std::string out;
    for (std::size_t i = 0; i < base.size(); ++i) {
        // The character tests below are undefined for negative values, which a plain char can hold
        // for non-ASCII bytes.
        unsigned char ch = static_cast<unsigned char>(base[i]);
        unsigned char prev = i ? static_cast<unsigned char>(base[i - 1]) : ' ';
        if (ch == '_') ch = ' ';
        // A word starts at a capital after a small letter or at a digit after a letter:
        // "PlayLevel2" becomes "Play Level 2", while a run of capitals stays together.
        bool wordStart =
            i > 0 && ((std::isupper(ch) && std::islower(prev)) || (std::isdigit(ch) && std::isalpha(prev)));
        if (wordStart && out.back() != ' ') out += ' ';
        out += static_cast<char>(ch);
    }
    return out;
}

FrameRenderer::FrameRenderer(SDL_Renderer* renderer) : renderer_(renderer), text_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Frees the cached textures but not the renderer, which is borrowed. SDL destroys a renderer's
// textures along with it, so this object has to go before the renderer does.
FrameRenderer::~FrameRenderer() {
    for (auto& [key, u] : textures_) SDL_DestroyTexture(u.texture);
}

// The order of calls is the order of covering: whatever is drawn later hides what came before.
void FrameRenderer::Draw(const Engine& engine, const PointerState& pointer) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // At least one pixel each way, so a window with no size, or a failed size query that leaves
    // the zeros, does not pass 0 on to the view and layout code.
    const float fw = static_cast<float>(std::max(w, 1)), fh = static_cast<float>(std::max(h, 1));
    // Set again each frame, so translucent fills still blend if other code changed the renderer's
    // mode in between.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    DrawSky(fw, fh);
    // World and widgets share this one view, which keeps bars in world space lined up with the
    // objects they belong to.
    const CameraView view = ViewOf(engine, fw, fh);
    painter_.Paint(engine, view, world_);
    DrawWorld();
    overlays_ = BuildOverlays(engine, fw, fh);
    LayoutWidgets(engine, view, overlays_.canvas, placed_);
    // The list is already in paint order, so it must be walked from front to back without sorting.
    for (const PlacedWidget& p : placed_) DrawWidget(p, pointer);
    DrawBanner();
    if (overlays_.card) DrawCard(*overlays_.card, pointer);
    text_.EndFrame();
    // Sweeps out textures whose source image no longer exists. Without this the cache would grow
    // with each image that is loaded and dropped.
    std::erase_if(textures_, [](auto& entry) {
        if (!entry.second.source.expired()) return false;
        // The entry holds a raw pointer, so erasing it without this call would leak the texture.
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

// A window-sized quad with one colour at the two upper corners and another at the lower ones; SDL
// blends between them into a vertical gradient. Both colours are opaque, so this also covers the
// previous frame and no separate clear is needed.
void FrameRenderer::DrawSky(float w, float h) {
    SDL_Color top = ToSdl(kSkyTop), low = ToSdl(kSkyHorizon);
    SDL_Vertex v[4] = {
        {{0, 0}, top, {0, 0}}, {{w, 0}, top, {0, 0}}, {{w, h}, low, {0, 0}}, {{0, h}, low, {0, 0}}};
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
}

// Puts all triangles into one geometry call with a colour per vertex. They keep the order of the
// list, so the painter that fills it decides which triangle covers which.
void FrameRenderer::DrawWorld() {
    vertices_.clear();
    vertices_.reserve(world_.triangles.size() * 3);
    for (const ScreenTriangle& t : world_.triangles) {
        SDL_Color c = ToSdl(t.color);
        for (Vec2 p : {t.a, t.b, t.c}) vertices_.push_back({{p.x, p.y}, c, {0, 0}});
    }
    if (!vertices_.empty())
        SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), nullptr,
                           0);
    // Lines follow the whole triangle batch and therefore lie on top of it, whatever their depth.
    for (const ScreenLine& l : world_.lines) {
        SDL_Color c = ToSdl(l.color);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderDrawLineF(renderer_, l.a.x, l.a.y, l.b.x, l.b.y);
    }
}

// Picks the drawing by the widget's actual type. The first matching branch wins, and a type not
// listed draws nothing.
void FrameRenderer::DrawWidget(const PlacedWidget& p, const PointerState& pointer) {
    const ScreenRect& r = p.rect;
    if (auto* b = dynamic_cast<const Button*>(p.widget)) {
        DrawButton(*b, p, pointer);
    } else if (auto* i = dynamic_cast<const Image*>(p.widget)) {
        // An image whose object also carries a prize wheel gives the wheel its rectangle; a wheel
        // without segments falls back to the plain image, which also keeps DrawWheel from dividing
        // by zero.
        if (auto* wheel = i->object().GetComponent<PrizeWheel>(); wheel && !wheel->segments.empty())
            DrawWheel(*wheel, r, p.scale);
        else
            DrawImage(*i, r);
    } else if (auto* t = dynamic_cast<const Text*>(p.widget)) {
        // Font sizes are in layout pixels, so size 24 at scale 1.5 is drawn at 36 window pixels.
        DrawLabel(t->text, r, static_cast<int>(std::lround(static_cast<float>(t->fontSize) * p.scale)),
                  t->color);
    } else if (auto* s = dynamic_cast<const Slider*>(p.widget)) {
        float f = Fraction(s->value(), s->minValue, s->maxValue);
        if (!s->interactable) {  // a gauge (health, loading): a bar, nothing to grab
            Fill(r, kTrack);
            Fill({r.x, r.y, r.w * f, r.h}, kFill);
            return;
        }
        // The track is the middle 30% of the height, leaving 35% above and below for the taller
        // knob.
        ScreenRect track{r.x, r.y + r.h * 0.35f, r.w, r.h * 0.3f};
        Fill(track, kTrack);
        Fill({track.x, track.y, track.w * f, track.h}, kFill);
        // The knob is a square no wider than a fifth of the slider. Its left edge travels only the
        // width minus the knob, so it stays inside: at width 200, knob 20 and half value it starts
        // 90 pixels in.
        float knob = std::min(r.h, r.w * 0.2f);
        Fill({r.x + f * (r.w - knob), r.y + (r.h - knob) * 0.5f, knob, knob}, kHandle);
    } else if (auto* sb = dynamic_cast<const Scrollbar*>(p.widget)) {
        Fill(r, kTrack);
        float f = sb->value();
        // The longer side sets the direction. The handle is a fixed quarter of that side, and
        // value 0 puts it at the left or the top; at width 400 and value 0.5 it starts at 150.
        if (r.w >= r.h) {
            float len = r.w * 0.25f;
            Fill({r.x + f * (r.w - len), r.y + 2, len, r.h - 4}, kHandle);
        } else {
            float len = r.h * 0.25f;
            Fill({r.x + 2, r.y + f * (r.h - len), r.w - 4, len}, kHandle);
        }
    } else if (auto* in = dynamic_cast<const InputField*>(p.widget)) {
        Fill(r, kField);
        Frame(r, pointer.editing == in ? kFill : kTrack);
        int px = static_cast<int>(std::lround(kCaptionPixels * p.scale));
        // While a field is being edited its text comes from the pointer state, with a bar as the
        // caret at the end. The field's own text, or the placeholder if that is empty, shows at
        // other times.
        if (pointer.editing == in)
            text_.Draw(pointer.editText + "|", r, px, kFieldText);
        else if (!in->text.empty())
            text_.Draw(in->text, r, px, kFieldText);
        else
            text_.Draw(in->placeholder, r, px, kPlaceholder);
    }
}

void FrameRenderer::DrawButton(const Button& b, const PlacedWidget& p, const PointerState& pointer) {
    const ScreenRect& r = p.rect;
    const bool live = b.interactable;
    // A button that is not interactable shows neither hover nor press, even with the pointer on
    // it.
    const bool hot = live && pointer.hovered == &b;
    const bool down = live && pointer.pressed == &b;
    if (!HasImage(b.object())) {
        Color body = live ? kButton : kButtonDead;
        // Press is tested before hover, because a pressed button is normally hovered as well and
        // should look darker, not lighter.
        Fill(r, down ? Times(body, 0.75f) : hot ? Times(body, 1.25f) : body);
        Frame(r, live ? kButtonEdge : Times(kButtonEdge, 0.6f));
    } else if (down || hot) {
        // An image draws the button; the pointer only tints it.
        Fill(r, down ? Color{0, 0, 0, 0.25f} : Color{1, 1, 1, 0.18f});
    }
    // A button with no visible text of its own is labelled from its object's name.
    if (!HasOwnText(b.object()))
        DrawLabel(CaptionFromName(b.object().name), r,
                  static_cast<int>(std::lround(kCaptionPixels * p.scale)),
                  live ? Color{1, 1, 1, 1} : Color{0.8f, 0.8f, 0.8f, 1});
}

void FrameRenderer::DrawImage(const Image& image, const ScreenRect& r) {
    const float fill = image.fillAmount();
    // An empty bar draws nothing; without this the one-pixel minimum for the source below would
    // still apply.
    if (fill <= 0) return;
    ScreenRect shown{r.x, r.y, r.w * fill, r.h};  // bars fill from the left
    const Sprite* sprite = image.sprite.get();
    SDL_Texture* t = sprite ? TextureOf(sprite->texture) : nullptr;
    // With no sprite, or no usable texture for it, a block of colour stands in, still cut to the
    // fill amount.
    if (!t) {
        Fill(shown, sprite ? NamedColor(sprite->name, image.color) : image.color);
        return;
    }
    // Getting here means TextureOf accepted the texture, so both the sprite and its texture are
    // non-null.
    const Texture& tex = *sprite->texture;
    // A sprite without a size of its own takes the full size of its texture.
    float sw = sprite->width > 0 ? sprite->width : static_cast<float>(tex.width);
    float sh = sprite->height > 0 ? sprite->height : static_cast<float>(tex.height);
    // The source is narrowed by the same share as the target, so a partly filled bar reveals the
    // left of the picture instead of squeezing it: width 200 at fill 0.25 copies 50 pixels. The
    // minimum of 1 keeps the rectangle from becoming empty.
    SDL_Rect src{static_cast<int>(sprite->x), static_cast<int>(sprite->y),
                 std::max(1, static_cast<int>(sw * fill)), std::max(1, static_cast<int>(sh))};
    SDL_Color c = ToSdl(image.color);
    // The tint is stored on the cached texture, which other images may share, so it has to be set
    // before each copy.
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    SDL_FRect dst = ToSdl(shown);
    SDL_RenderCopyF(renderer_, t, &src, &dst);
}

void FrameRenderer::DrawWheel(const PrizeWheel& wheel, const ScreenRect& r, float scale) {
    // Segment i spans [i, i + 1) x 360 / n clockwise from the pointer at the top, turned with the wheel.
    const Vec2 c = r.Centre();
    const float radius = std::min(r.w, r.h) * 0.5f;
    const int n = static_cast<int>(wheel.segments.size());
    const float span = 360.0f / static_cast<float>(n);
    // Turns a clockwise angle from the top into a window point. Window y grows downwards, hence
    // the minus: 0 degrees is straight up and 90 is to the right.
    auto at = [&](float deg, float dist) {
        const float a = deg * kDeg2Rad;
        return Vec2{c.x + std::sin(a) * dist, c.y - std::cos(a) * dist};
    };
    // Reuses DrawWorld's buffer as scratch space; the world's triangles have already been
    // submitted by then.
    vertices_.clear();
    for (int i = 0; i < n; ++i) {
        std::size_t shade = static_cast<std::size_t>(i) % std::size(kWheelColors);
        // With 5 segments the last has index 4 and would take colour 0 again, next to segment 0.
        // Colour 2 differs from that and from colour 3 of the segment before it.
        if (i > 0 && i == n - 1 && shade == 0) shade = 2;  // never the first segment's colour beside it
        const SDL_Color col = ToSdl(kWheelColors[shade]);
        for (int k = 0; k < kWheelStepsPerSegment; ++k) {
            // With 8 segments, i = 2 and k = 4 give 45 x 2.5 = 112.5 degrees past the wheel's own
            // angle.
            const float a0 = wheel.angleDeg() +
                             span * (static_cast<float>(i) + static_cast<float>(k) / kWheelStepsPerSegment);
            const Vec2 p0 = at(a0, radius), p1 = at(a0 + span / kWheelStepsPerSegment, radius);
            for (Vec2 v : {c, p0, p1}) vertices_.push_back({{v.x, v.y}, col, {0, 0}});
        }
    }
    // The pointer's angles leave out the wheel's, so it stays at the top while the segments turn.
    // Its tip reaches inside the rim and its base lies outside. Being last in the batch, it covers
    // the segments.
    const Vec2 tip = at(0, radius * 0.86f), left = at(-6, radius * 1.06f), right = at(6, radius * 1.06f);
    for (Vec2 v : {tip, left, right}) vertices_.push_back({{v.x, v.y}, ToSdl(kHandle), {0, 0}});
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
    const float hubSize = radius * 0.22f;
    Fill({c.x - hubSize * 0.5f, c.y - hubSize * 0.5f, hubSize, hubSize}, kWheelHub);
    const int px = static_cast<int>(std::lround(18 * scale));
    for (int i = 0; i < n; ++i) {
        // Half a segment further on is the middle of the slice: with 4 segments the first label
        // sits at 45 degrees. Only its position turns with the wheel, so the number stays upright.
        const Vec2 m = at(wheel.angleDeg() + span * (static_cast<float>(i) + 0.5f), radius * 0.66f);
        const float box = radius * 0.6f;
        DrawLabel(std::to_string(wheel.segments[static_cast<std::size_t>(i)].coins),
                  {m.x - box * 0.5f, m.y - box * 0.25f, box, box * 0.5f}, px, {1, 1, 1, 1});
    }
}

void FrameRenderer::DrawLabel(const std::string& text, const ScreenRect& r, int pixelSize, Color color) {
    // A soft shadow keeps light text readable on light panels.
    const float off = std::max(1.0f, static_cast<float>(pixelSize) / 14);
    // The shadow's alpha follows the text's, so a faded label does not leave a dark ghost.
    text_.Draw(text, {r.x + off, r.y + off, r.w, r.h}, pixelSize, {0, 0, 0, 0.55f * color.a});
    text_.Draw(text, r, pixelSize, color);
}

void FrameRenderer::DrawBanner() {
    if (!overlays_.banner) return;
    const ScreenRect& r = *overlays_.banner;
    // The scale comes from the banner's actual height, so the offsets below are in reference
    // pixels: at twice the reference height, a margin of 6 becomes 12.
    const float s = r.h / kBannerHeight;
    Fill(overlays_.bannerBand, {0.05f, 0.06f, 0.08f, 0.35f});
    Fill(r, {0.95f, 0.93f, 0.86f, 1});
    Frame(r, {0.45f, 0.45f, 0.45f, 1});
    const ScreenRect badge{r.x + 6 * s, r.y + 6 * s, 30 * s, 18 * s};
    Fill(badge, kBadge);
    const int px = static_cast<int>(std::lround(13 * s));
    text_.Draw("Ad", badge, px, kInk);
    // The text starts at 40, just past the badge that ends at 36, and the 46 taken off the width
    // leaves a margin of 6 on the right.
    text_.Draw("Simulated banner ad", {r.x + 40 * s, r.y, r.w - 46 * s, r.h},
               static_cast<int>(std::lround(17 * s)), {0.25f, 0.25f, 0.28f, 1});
}

// Draws either a full ad or a dialog from the same card data; the kind changes colours, title
// position and text size. Buttons come last so that they lie over the panel.
void FrameRenderer::DrawCard(const OverlayCard& card, const PointerState& pointer) {
    const float s = card.scale;
    auto px = [s](float reference) { return static_cast<int>(std::lround(reference * s)); };
    const ScreenRect& p = card.panel;
    const bool ad = card.kind == OverlayCard::Kind::Ad;
    // The ad's shade is opaque and hides the game, while a dialog only dims it by half.
    Fill(card.shade, ad ? kAdShade : Color{0, 0, 0, 0.5f});
    Fill(p, ad ? kAdPanel : kDialog);
    Frame(p, ad ? Color{0.55f, 0.70f, 0.75f, 1} : Color{0.55f, 0.55f, 0.58f, 1});
    const Color ink = ad ? Color{1, 1, 1, 1} : kInk;
    if (!card.badge.empty()) {
        const ScreenRect badge{p.x + 14 * s, p.y + 14 * s, 48 * s, 28 * s};
        Fill(badge, kBadge);
        text_.Draw(card.badge, badge, px(18), kInk);
    }
    // The subtitle sits 54 below the title's top, which is the title's height of 50 plus a gap of
    // 4: an ad has them at 110 and 164.
    const float titleTop = ad ? 110 : 22;
    text_.Draw(card.title, {p.x, p.y + titleTop * s, p.w, 50 * s}, px(ad ? 44 : 30), ink);
    text_.Draw(card.subtitle, {p.x, p.y + (titleTop + 54) * s, p.w, 30 * s}, px(22),
               ad ? Color{0.85f, 0.92f, 0.94f, 1} : Color{0.35f, 0.35f, 0.38f, 1});
    // A negative progress means the card has no bar; 0 still draws an empty track.
    if (card.progress >= 0) {
        const ScreenRect track{p.x + 24 * s, p.y + p.h - 34 * s, p.w - 48 * s, 10 * s};
        Fill(track, kTrack);
        Fill({track.x, track.y, track.w * Clamp01(card.progress), track.h}, kFill);
    }
    // The note lies below the panel, on the shade, so its colour is light for both kinds of card.
    if (!card.note.empty())
        text_.Draw(card.note, {p.x, p.y + p.h + 16 * s, p.w, 34 * s}, px(24), {0.85f, 0.85f, 0.88f, 1});
    for (const OverlayButton& b : card.buttons) DrawCardButton(card, b, pointer);
}

void FrameRenderer::DrawCardButton(const OverlayCard& card, const OverlayButton& b,
                                   const PointerState& pointer) {
    const float s = card.scale;
    // Buttons are matched by id, not by address, because the overlays are built anew each frame.
    const bool hot = b.live && pointer.overlayHovered == b.id;
    const bool down = b.live && pointer.overlayPressed == b.id;
    const int px = static_cast<int>(std::lround(kCaptionPixels * s));
    switch (b.look) {
        case OverlayButton::Look::Solid: {
            Color body = b.live ? kButton : kButtonDead;
            Fill(b.rect, down ? Times(body, 0.75f) : hot ? Times(body, 1.25f) : body);
            Frame(b.rect, b.live ? kButtonEdge : Times(kButtonEdge, 0.6f));
            DrawLabel(b.caption, b.rect, px, b.live ? Color{1, 1, 1, 1} : Color{0.8f, 0.8f, 0.8f, 1});
            return;
        }
        case OverlayButton::Look::Link: {
            const bool ad = card.kind == OverlayCard::Kind::Ad;
            if (hot || down)
                Fill(b.rect,
                     ad ? Color{1, 1, 1, down ? 0.22f : 0.12f} : Color{0, 0, 0, down ? 0.12f : 0.06f});
            text_.Draw(b.caption, b.rect, px, ad ? Color{0.78f, 0.80f, 0.84f, 1} : kLink);
            return;
        }
        case OverlayButton::Look::Star: {
            // The stars up to the one under the pointer light up, as the rating it would give.
            int lit = 0;
            // Takes the higher of the pressed and the hovered star: hovering the fourth lights
            // stars 1 to 4. An id that matches no button of this card adds nothing.
            for (const std::string* id : {&pointer.overlayPressed, &pointer.overlayHovered})
                if (const OverlayButton* at = FindOverlayButton(card, *id); at && at->star > lit)
                    lit = at->star;
            DrawStar(b.rect, b.star <= lit ? kStarLit : kStarDim, {0.45f, 0.40f, 0.30f, 1});
            return;
        }
    }
}

// Places ten rim points 36 degrees apart, starting at the top and alternating between the outer
// and inner radius. In a square of 100 those radii are 48 and 21.6.
void FrameRenderer::DrawStar(const ScreenRect& r, Color fill, Color edge) {
    constexpr int kPoints = 10;
    const Vec2 c = r.Centre();
    const float outer = std::min(r.w, r.h) * 0.48f, inner = outer * 0.45f;
    Vec2 rim[kPoints];
    for (int i = 0; i < kPoints; ++i) {
        const float a = -kPi * 0.5f + static_cast<float>(i) * kPi / (kPoints / 2);
        const float rad = i % 2 ? inner : outer;
        rim[i] = {c.x + rad * std::cos(a), c.y + rad * std::sin(a)};
    }
    const SDL_Color f = ToSdl(fill);
    SDL_Vertex v[kPoints * 3];
    // A star is not convex, so it is filled as ten triangles that all meet at the centre.
    for (int i = 0; i < kPoints; ++i) {
        // The remainder joins the last point back to the first, closing the shape.
        const Vec2 a = rim[i], b = rim[(i + 1) % kPoints];
        v[i * 3] = {{c.x, c.y}, f, {0, 0}};
        v[i * 3 + 1] = {{a.x, a.y}, f, {0, 0}};
        v[i * 3 + 2] = {{b.x, b.y}, f, {0, 0}};
    }
    SDL_RenderGeometry(renderer_, nullptr, v, kPoints * 3, nullptr, 0);
    const SDL_Color e = ToSdl(edge);
    SDL_SetRenderDrawColor(renderer_, e.r, e.g, e.b, e.a);
    for (int i = 0; i < kPoints; ++i) {
        const Vec2 a = rim[i], b = rim[(i + 1) % kPoints];
        SDL_RenderDrawLineF(renderer_, a.x, a.y, b.x, b.y);
    }
}

// Changes the renderer's draw colour and does not restore it, so code that draws directly must set
// its own first.
void FrameRenderer::Fill(const ScreenRect& r, Color c) {
    SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
    SDL_FRect f = ToSdl(r);
    SDL_RenderFillRectF(renderer_, &f);
}

// Outlines are a single pixel wide and do not grow with the interface scale.
void FrameRenderer::Frame(const ScreenRect& r, Color c) {
    SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
    SDL_FRect f = ToSdl(r);
    SDL_RenderDrawRectF(renderer_, &f);
}

// Returns the SDL copy of an image, uploading it on first use. Null means the image is unusable or
// SDL could not create the texture, and DrawImage then paints a colour instead.
SDL_Texture* FrameRenderer::TextureOf(const std::shared_ptr<const Texture>& texture) {
    // The upload reads width x height x 4 bytes, so a shorter buffer must be refused: 64 x 64
    // needs 16384. Widening before the multiplication keeps large sizes from overflowing int.
    if (!texture || texture->width <= 0 || texture->height <= 0 ||
        texture->rgba.size() <
            static_cast<std::size_t>(texture->width) * static_cast<std::size_t>(texture->height) * 4)
        return nullptr;
    auto it = textures_.find(texture.get());
    // A matching address is not enough, since a new image can be allocated where a freed one was.
    // The stored reference must still lead to this very image. On a hit the pixels are not
    // uploaded again, so later changes to them would not show.
    if (it != textures_.end() && it->second.source.lock() == texture) return it->second.texture;
    if (it != textures_.end()) {
        SDL_DestroyTexture(it->second.texture);
        textures_.erase(it);
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       texture->width, texture->height);
    // Nothing is cached on failure, so the next draw tries again.
    if (!t) return nullptr;
    // The last argument is the length of a row in bytes, four per pixel with no padding.
    SDL_UpdateTexture(t, nullptr, texture->rgba.data(), texture->width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    textures_[texture.get()] = {texture, t};
    return t;
}

}  // namespace fw
