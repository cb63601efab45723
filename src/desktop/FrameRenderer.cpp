#include "desktop/FrameRenderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "desktop/CameraView.h"
#include "desktop/FramePaint.h"
#include "engine/Engine.h"
#include "engine/PrizeWheel.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace fw {
namespace {

using namespace paint;

constexpr Color kSkyTop{0.42f, 0.62f, 0.84f, 1};
constexpr Color kSkyHorizon{0.78f, 0.86f, 0.92f, 1};
constexpr Color kHandle{0.96f, 0.96f, 0.96f, 1};
constexpr Color kField{0.96f, 0.96f, 0.94f, 1};
constexpr Color kFieldText{0.08f, 0.08f, 0.10f, 1};
constexpr Color kPlaceholder{0.50f, 0.50f, 0.52f, 1};
constexpr Color kWheelColors[] = {
    {0.90f, 0.30f, 0.22f, 1}, {0.98f, 0.76f, 0.18f, 1}, {0.22f, 0.62f, 0.36f, 1}, {0.22f, 0.46f, 0.82f, 1}};
constexpr Color kWheelHub{0.15f, 0.12f, 0.10f, 1};
constexpr int kWheelStepsPerSegment = 8;

float Fraction(float value, float lo, float hi) { return hi != lo ? Clamp01((value - lo) / (hi - lo)) : 0; }

bool HasOwnText(const Object& o) {
    for (Text* t : o.GetComponentsInChildren<Text>())
        if (t->isActiveAndEnabled() && !t->text.empty()) return true;
    return false;
}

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
    for (auto& w : kWords)
        if (name.find(w.word) != std::string::npos)
            return {w.color.r * tint.r, w.color.g * tint.g, w.color.b * tint.b, w.color.a * tint.a};
    return tint;
}

}  // namespace

std::string CaptionFromName(const std::string& name) {
    std::string base = name;
    for (const char* suffix : {"Button", "Btn", "btn", "Listener"})
        if (base.size() > std::strlen(suffix) && base.ends_with(suffix)) {
            base.resize(base.size() - std::strlen(suffix));
            break;
        }
    std::string out;
    for (std::size_t i = 0; i < base.size(); ++i) {
        unsigned char ch = static_cast<unsigned char>(base[i]);
        unsigned char prev = i ? static_cast<unsigned char>(base[i - 1]) : ' ';
        if (ch == '_') ch = ' ';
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

FrameRenderer::~FrameRenderer() {
    for (auto& [key, u] : textures_) SDL_DestroyTexture(u.texture);
}

void FrameRenderer::Draw(const Engine& engine, const PointerState& pointer) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const float fw = static_cast<float>(std::max(w, 1)), fh = static_cast<float>(std::max(h, 1));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const CameraView view = ViewOf(engine, fw, fh);
    if (worldDrawn_) {
        DrawSky(fw, fh);
        painter_.Paint(engine, view, world_);
        DrawWorld();
    }
    overlays_ = BuildOverlays(engine, fw, fh);
    LayoutWidgets(engine, view, overlays_.canvas, placed_);
    for (const PlacedWidget& p : placed_) DrawWidget(p, pointer);
    DrawBanner();
    if (overlays_.card) DrawCard(*overlays_.card, pointer);
    text_.EndFrame();
    std::erase_if(textures_, [](auto& entry) {
        if (!entry.second.source.expired()) return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

void FrameRenderer::DrawSky(float w, float h) {
    SDL_Color top = ToSdl(kSkyTop), low = ToSdl(kSkyHorizon);
    SDL_Vertex v[4] = {
        {{0, 0}, top, {0, 0}}, {{w, 0}, top, {0, 0}}, {{w, h}, low, {0, 0}}, {{0, h}, low, {0, 0}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
}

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
    for (const ScreenLine& l : world_.lines) {
        SDL_Color c = ToSdl(l.color);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderDrawLineF(renderer_, l.a.x, l.a.y, l.b.x, l.b.y);
    }
}

void FrameRenderer::DrawWidget(const PlacedWidget& p, const PointerState& pointer) {
    const ScreenRect& r = p.rect;
    if (auto* b = dynamic_cast<const Button*>(p.widget)) {
        DrawButton(*b, p, pointer);
    } else if (auto* i = dynamic_cast<const Image*>(p.widget)) {
        if (auto* wheel = i->object().GetComponent<PrizeWheel>(); wheel && !wheel->segments.empty())
            DrawWheel(*wheel, r, p.scale);
        else
            DrawImage(*i, r);
    } else if (auto* t = dynamic_cast<const Text*>(p.widget)) {
        DrawLabel(t->text, r, static_cast<int>(std::lround(static_cast<float>(t->fontSize) * p.scale)),
                  t->color);
    } else if (auto* s = dynamic_cast<const Slider*>(p.widget)) {
        float f = Fraction(s->value(), s->minValue, s->maxValue);
        if (!s->interactable) {  // a gauge (health, loading): a bar, nothing to grab
            Fill(r, kTrack);
            Fill({r.x, r.y, r.w * f, r.h}, kFill);
            return;
        }
        ScreenRect track{r.x, r.y + r.h * 0.35f, r.w, r.h * 0.3f};
        Fill(track, kTrack);
        Fill({track.x, track.y, track.w * f, track.h}, kFill);
        float knob = std::min(r.h, r.w * 0.2f);
        Fill({r.x + f * (r.w - knob), r.y + (r.h - knob) * 0.5f, knob, knob}, kHandle);
    } else if (auto* sb = dynamic_cast<const Scrollbar*>(p.widget)) {
        Fill(r, kTrack);
        float f = sb->value();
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
    const bool hot = live && pointer.hovered == &b;
    const bool down = live && pointer.pressed == &b;
    if (!HasImage(b.object())) {
        Color body = live ? kButton : kButtonDead;
        Fill(r, down ? Times(body, 0.75f) : hot ? Times(body, 1.25f) : body);
        Frame(r, live ? kButtonEdge : Times(kButtonEdge, 0.6f));
    } else if (down || hot) {
        // An image draws the button; the pointer only tints it.
        Fill(r, down ? Color{0, 0, 0, 0.25f} : Color{1, 1, 1, 0.18f});
    }
    if (!HasOwnText(b.object()))
        DrawLabel(CaptionFromName(b.object().name), r,
                  static_cast<int>(std::lround(kCaptionPixels * p.scale)),
                  live ? Color{1, 1, 1, 1} : Color{0.8f, 0.8f, 0.8f, 1});
}

void FrameRenderer::DrawImage(const Image& image, const ScreenRect& r) {
    const float fill = image.fillAmount();
    if (fill <= 0) return;
    ScreenRect shown{r.x, r.y, r.w * fill, r.h};  // bars fill from the left
    const Sprite* sprite = image.sprite.get();
    SDL_Texture* t = sprite ? TextureOf(sprite->texture) : nullptr;
    if (!t) {
        Fill(shown, sprite ? NamedColor(sprite->name, image.color) : image.color);
        return;
    }
    const Texture& tex = *sprite->texture;
    float sw = sprite->width > 0 ? sprite->width : static_cast<float>(tex.width);
    float sh = sprite->height > 0 ? sprite->height : static_cast<float>(tex.height);
    SDL_Rect src{static_cast<int>(sprite->x), static_cast<int>(sprite->y),
                 std::max(1, static_cast<int>(sw * fill)), std::max(1, static_cast<int>(sh))};
    SDL_Color c = ToSdl(image.color);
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
    auto at = [&](float deg, float dist) {
        const float a = deg * kDeg2Rad;
        return Vec2{c.x + std::sin(a) * dist, c.y - std::cos(a) * dist};
    };
    vertices_.clear();
    for (int i = 0; i < n; ++i) {
        std::size_t shade = static_cast<std::size_t>(i) % std::size(kWheelColors);
        if (i > 0 && i == n - 1 && shade == 0) shade = 2;  // never the first segment's colour beside it
        const SDL_Color col = ToSdl(kWheelColors[shade]);
        for (int k = 0; k < kWheelStepsPerSegment; ++k) {
            const float a0 = wheel.angleDeg() +
                             span * (static_cast<float>(i) + static_cast<float>(k) / kWheelStepsPerSegment);
            const Vec2 p0 = at(a0, radius), p1 = at(a0 + span / kWheelStepsPerSegment, radius);
            for (Vec2 v : {c, p0, p1}) vertices_.push_back({{v.x, v.y}, col, {0, 0}});
        }
    }
    const Vec2 tip = at(0, radius * 0.86f), left = at(-6, radius * 1.06f), right = at(6, radius * 1.06f);
    for (Vec2 v : {tip, left, right}) vertices_.push_back({{v.x, v.y}, ToSdl(kHandle), {0, 0}});
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
    const float hubSize = radius * 0.22f;
    Fill({c.x - hubSize * 0.5f, c.y - hubSize * 0.5f, hubSize, hubSize}, kWheelHub);
    const int px = static_cast<int>(std::lround(18 * scale));
    for (int i = 0; i < n; ++i) {
        const Vec2 m = at(wheel.angleDeg() + span * (static_cast<float>(i) + 0.5f), radius * 0.66f);
        const float box = radius * 0.6f;
        DrawLabel(std::to_string(wheel.segments[static_cast<std::size_t>(i)].coins),
                  {m.x - box * 0.5f, m.y - box * 0.25f, box, box * 0.5f}, px, {1, 1, 1, 1});
    }
}

void FrameRenderer::DrawLabel(const std::string& text, const ScreenRect& r, int pixelSize, Color color) {
    // A soft shadow keeps light text readable on light panels.
    const float off = std::max(1.0f, static_cast<float>(pixelSize) / 14);
    text_.Draw(text, {r.x + off, r.y + off, r.w, r.h}, pixelSize, {0, 0, 0, 0.55f * color.a});
    text_.Draw(text, r, pixelSize, color);
}

void FrameRenderer::Fill(const ScreenRect& r, Color c) {
    SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
    SDL_FRect f = ToSdl(r);
    SDL_RenderFillRectF(renderer_, &f);
}

void FrameRenderer::Frame(const ScreenRect& r, Color c) {
    SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
    SDL_FRect f = ToSdl(r);
    SDL_RenderDrawRectF(renderer_, &f);
}

SDL_Texture* FrameRenderer::TextureOf(const std::shared_ptr<const Texture>& texture) {
    if (!texture || texture->width <= 0 || texture->height <= 0 ||
        texture->rgba.size() <
            static_cast<std::size_t>(texture->width) * static_cast<std::size_t>(texture->height) * 4)
        return nullptr;
    auto it = textures_.find(texture.get());
    if (it != textures_.end() && it->second.source.lock() == texture) return it->second.texture;
    if (it != textures_.end()) {
        SDL_DestroyTexture(it->second.texture);
        textures_.erase(it);
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       texture->width, texture->height);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, texture->rgba.data(), texture->width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    textures_[texture.get()] = {texture, t};
    return t;
}

}  // namespace fw
