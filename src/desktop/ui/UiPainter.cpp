/*
 * Turns one laid-out frame into draw-list commands. Paint resets the per-frame state, walks the
 * placed widgets in order, and for each one lets ClipFor set the clip before DrawWidget picks a
 * drawing routine by type. The draw list, clock, clip and viewport rectangles are shared through
 * members, so the private drawing methods work inside a Paint call. The vertices of each run of
 * pop-up widgets are marked off so that the run can be animated once it is complete. Closing
 * pop-ups, reward effects, the banner and the card follow, each over what came before.
 */
#include "desktop/ui/UiPainter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "desktop/ui/UiIcons.h"
#include "desktop/ui/UiKit.h"
#include "desktop/ui/UiPalette.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollContent.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/WorldCanvas.h"
#include "hunt/PrizeWheel.h"

namespace fw::ui {
namespace {

using namespace paint;

constexpr Color kHandle{0.96f, 0.96f, 0.96f, 1};
constexpr Color kField{0.96f, 0.96f, 0.94f, 1};
constexpr Color kFieldText{0.08f, 0.08f, 0.10f, 1};
constexpr Color kPlaceholder{0.50f, 0.50f, 0.52f, 1};
// DrawWheel cycles through these and gives a clashing last segment index 2. That needs four
// colours: with three, the segment before the last would already have index 2.
constexpr Color kWheelColors[] = {
    {0.90f, 0.30f, 0.22f, 1}, {0.98f, 0.76f, 0.18f, 1}, {0.22f, 0.62f, 0.36f, 1}, {0.22f, 0.46f, 0.82f, 1}};
constexpr Color kWheelHub{0.15f, 0.12f, 0.10f, 1};
constexpr int kWheelStepsPerSegment = 8;

// Equal bounds give 0 instead of dividing by zero. A reversed range works too: value 4 from 10
// down to 0 gives (4 - 10) / (0 - 10) = 0.6.
float Fraction(float value, float lo, float hi) { return hi != lo ? Clamp01((value - lo) / (hi - lo)) : 0; }
int Pixels(float reference, float scale) { return static_cast<int>(std::lround(reference * scale)); }

// A caption or an icon of its own, in place of the one the painter makes from its name.
bool HasOwnText(const Object& o) {
    for (fw::Text* t : o.GetComponentsInChildren<fw::Text>())
        if (t->isActiveAndEnabled() && !t->text.empty()) return true;
    // A picture counts only if its sprite names an icon, so a button with a plain background image
    // still gets a caption from its name.
    for (Image* i : o.GetComponentsInChildren<Image>())
        if (i->isActiveAndEnabled() && i->sprite && ui::IconNamed(i->sprite->name)) return true;
    return false;
}

// Looks at the object's own components, not its children's. A disabled image does not count, so
// DrawButton then draws the kit's body.
bool HasImage(const Object& o) {
    for (Image* i : o.GetComponents<Image>())
        if (i->isActiveAndEnabled()) return true;
    return false;
}

// The walk starts at the parent, so an object is not under itself.
bool Under(const Object& ancestor, const Object& o) {
    for (const Object* p = o.parent(); p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

// A sprite known only by name ("button_orange") paints as the colour its name says, else as it is.
Color NamedColor(const std::string& name, Color tint) {
    // The first word in table order found anywhere in the name wins, and case matters:
    // "orange_white" is orange.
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
    // The tint multiplies the named colour, alpha included: a white tint leaves it as it is, and a
    // tint with alpha 0.5 makes it half transparent.
    for (auto& w : kWords)
        if (name.find(w.word) != std::string::npos)
            return {w.color.r * tint.r, w.color.g * tint.g, w.color.b * tint.b, w.color.a * tint.a};
    return tint;
}

bool Drawable(const std::shared_ptr<const Texture>& t) {
    return t && t->width > 0 && t->height > 0 &&
           t->rgba.size() >= static_cast<std::size_t>(t->width) * static_cast<std::size_t>(t->height) * 4;
}

}  // namespace

// A disabled layer is passed over and the search goes on upwards, so an active layer further out
// can still own the object.
const Object* PopupOf(const Object& o) {
    for (const Object* a = &o; a; a = a->parent())
        if (auto* layer = a->GetComponent<UiLayer>(); layer && layer->isActiveAndEnabled()) return a;
    return nullptr;
}

// World widgets must come first in the placed list: the first widget outside a WorldCanvas ends
// the world part for good. EndWorld is called once either way, in the loop or after it if the
// frame held nothing but world widgets.
void UiPainter::Paint(const UiFrame& frame, UiDrawList& out) {
    out_ = &out;
    out.Clear(frame.width, frame.height);
    clip_.reset();
    // Holds last frame's rectangles under widget pointers; ClipFor fills it again when it first
    // needs one.
    rects_.clear();
    atlas_.BeginFrame();
    now_ = frame.seconds;
    bool world = true;
    const Object* popup = nullptr;  // the pop-up whose widgets are being drawn
    std::size_t popupVertex = 0, popupIndex = 0;
    for (const PlacedWidget& p : frame.placed) {
        if (world && !p.widget->object().GetComponentInParent<WorldCanvas>()) {
            // The clip is closed first so that none stays open across the end of the world part.
            if (clip_) out.PopClip();
            clip_.reset();
            out.EndWorld();
            world = false;
        }
        const Object* root = world ? nullptr : PopupOf(p.widget->object());
        // A change of pop-up ends the previous run, which reaches from its marked vertex and index
        // to the current end of the lists. It has to be animated before the next widget adds to
        // them. For owners none, A, A, none, the run of A is finished at the fourth widget.
        if (root != popup) {
            AnimateOpening(popup, popupVertex, popupIndex);
            popup = root;
            popupVertex = out.vertices().size();
            popupIndex = out.indices().size();
        }
        ClipFor(p, frame.placed);
        DrawWidget(p, frame.pointer);
    }
    // The loop finishes a run only when the owner changes, so the last one is finished here. A
    // null owner returns at once.
    AnimateOpening(popup, popupVertex, popupIndex);
    if (clip_) out.PopClip();
    clip_.reset();
    if (world) out.EndWorld();
    // Must run before ForgetUnseen, which erases the openings not seen this frame and resets the
    // flags of the others: DrawClosings finds the vanished pop-ups by those flags.
    DrawClosings();
    DrawRewards(frame.placed);
    rewards_.clear();
    ForgetUnseen();
    // Set after the widgets are drawn, so that pop-ups and counters on the first frame appear
    // finished instead of animating.
    painted_ = true;
    Banner(frame.overlays);
    if (frame.overlays.card) Card(*frame.overlays.card, frame.pointer);
    out_ = nullptr;
}

// At most one clip is open at a time, and it stays open between widgets until a different one is
// wanted.
void UiPainter::ClipFor(const PlacedWidget& p, const std::vector<PlacedWidget>& placed) {
    std::optional<ScreenRect> want;
    const Object& o = p.widget->object();
    // The nearest enclosing scroll view that holds the object under its content wins; clips of
    // nested views are not intersected. A scroll bar beside the content is not under it, so that
    // view does not cut it.
    for (const Object* a = o.parent(); a && !want; a = a->parent())
        for (ScrollContent* sc : a->GetComponents<ScrollContent>()) {
            if (!sc->viewport || !sc->content || !Under(sc->content->object(), o)) continue;
            if (rects_.empty())
                for (const PlacedWidget& q : placed) rects_.emplace(q.widget, q.rect);
            auto it = rects_.find(sc->viewport.Get());
            want = it != rects_.end() ? it->second : ScreenRect{};  // a hidden viewport shows nothing
            break;
        }
    // Rows of one list share a viewport rectangle, so they keep one clip instead of popping and
    // pushing for each row. Exact comparison works because the rectangles are copies of the same
    // entry.
    const bool same = want && clip_ && want->x == clip_->x && want->y == clip_->y && want->w == clip_->w &&
                      want->h == clip_->h;
    if (same || (!want && !clip_)) return;
    if (clip_) out_->PopClip();
    if (want) out_->PushClip(*want);
    clip_ = want;
}

void UiPainter::DrawWidget(const PlacedWidget& p, const PointerState& pointer) {
    const ScreenRect& r = p.rect;
    UiDrawList& out = *out_;
    if (auto* b = dynamic_cast<const Button*>(p.widget)) {
        DrawButton(*b, p, pointer);
    } else if (auto* i = dynamic_cast<const Image*>(p.widget)) {
        // A wheel without segments falls back to its image, since DrawWheel divides by their
        // number.
        if (auto* wheel = i->object().GetComponent<PrizeWheel>(); wheel && !wheel->segments.empty())
            DrawWheel(*wheel, r, p.scale);
        else
            DrawImage(*i, r, p.scale);
    } else if (auto* t = dynamic_cast<const fw::Text*>(p.widget)) {
        DrawLabel(Counted(*t), r, Pixels(static_cast<float>(t->fontSize), p.scale), t->color, t->face);
        // Kept until the widgets are drawn: the target counter may come later in the list, and the
        // coins fly over everything placed.
        if (t->coinsFlyTo) rewards_.push_back({t, r, p.scale});
    } else if (auto* s = dynamic_cast<const Slider*>(p.widget)) {
        float f = Fraction(s->value(), s->minValue, s->maxValue);
        if (!s->interactable) {  // a gauge (health, loading): a bar, nothing to grab
            kit::Gauge(out, r, f, kFill, kTrack);
            return;
        }
        kit::Gauge(out, {r.x, r.y + r.h * 0.35f, r.w, r.h * 0.3f}, f, kFill, kTrack);
        // The knob's radius is half the height but at most a tenth of the width. Its centre
        // travels between the ends less one radius, so it stays inside: 200 wide and 40 high gives
        // radius 20, and f = 0.5 puts the centre at 20 + 0.5 * 160 = 100.
        const float knob = std::min(r.h, r.w * 0.2f) * 0.5f;
        const Vec2 at{r.x + knob + f * (r.w - 2 * knob), r.y + r.h * 0.5f};
        out.Disc({at.x, at.y + 2 * p.scale}, knob, kShadow);
        out.Disc(at, knob, kHandle);
    } else if (auto* sb = dynamic_cast<const Scrollbar*>(p.widget)) {
        // Drawn as a slim bar along the middle of its rectangle, which stays finger-sized to hit.
        const bool across = r.w >= r.h;
        const float thick = std::min(across ? r.h : r.w, 28 * p.scale);
        const ScreenRect bar = across ? ScreenRect{r.x, r.y + (r.h - thick) * 0.5f, r.w, thick}
                                      : ScreenRect{r.x + (r.w - thick) * 0.5f, r.y, thick, r.h};
        const float radius = thick * 0.5f;
        out.RoundedRect(bar, radius, kTrack, kTrack);
        // Expected in 0 to 1, as it is not clamped here. The handle is a quarter of the bar and
        // travels the other three quarters: on a bar 200 long, value 1 places it from 150 to 200.
        // An upright bar has 0 at the top.
        const float f = sb->value();
        const ScreenRect handle =
            across ? ScreenRect{bar.x + f * (bar.w * 0.75f), bar.y + 2, bar.w * 0.25f, bar.h - 4}
                   : ScreenRect{bar.x + 2, bar.y + f * (bar.h * 0.75f), bar.w - 4, bar.h * 0.25f};
        out.RoundedRect(handle, radius - 2, kHandle, Times(kHandle, 0.85f));
    } else if (auto* in = dynamic_cast<const InputField*>(p.widget)) {
        const float radius = std::min(r.h * 0.3f, 12 * p.scale);
        out.RoundedRect(r, radius, kField, Times(kField, 0.94f));
        out.RoundedFrame(r, radius, std::max(1.0f, 2 * p.scale), pointer.editing == in ? kFill : kTrack);
        const int px = Pixels(kCaptionPixels, p.scale);
        // While a field is edited its text comes from the pointer state, with a bar as the caret,
        // not from the field itself.
        if (pointer.editing == in)
            DrawText(pointer.editText + "|", r, px, kFieldText);
        else if (!in->text.empty())
            DrawText(in->text, r, px, kFieldText);
        else
            DrawText(in->placeholder, r, px, in->placeholderIsHint ? kPlaceholder : kFieldText);
    }
}

void UiPainter::DrawButton(const Button& b, const PlacedWidget& p, const PointerState& pointer) {
    const ScreenRect& r = p.rect;
    const bool live = b.interactable;
    // Hover, press and focus are masked by live, so a disabled button does not react even if the
    // pointer state still names it.
    const bool hot = live && pointer.hovered == &b;
    const bool down = live && pointer.pressed == &b;
    ScreenRect caption = r;
    if (!HasImage(b.object())) {
        const kit::State state{live, hot, down, live && pointer.focused == &b};
        caption = kit::Button(*out_, r, kit::ColorOf(kit::RoleOfName(b.object().name)), state, p.scale);
    } else if (down || hot) {
        // An image draws the button; the pointer only tints it.
        out_->RoundedRect(r, std::min(r.h * 0.3f, 16 * p.scale),
                          down ? Color{0, 0, 0, 0.25f} : Color{1, 1, 1, 0.18f},
                          down ? Color{0, 0, 0, 0.25f} : Color{1, 1, 1, 0.18f});
    }
    // Uses the rectangle kit::Button returned, so the caption sinks with a pressed body.
    if (!HasOwnText(b.object()))
        DrawLabel(CaptionFromName(b.object().name), caption, Pixels(kCaptionPixels, p.scale),
                  live ? Color{1, 1, 1, 1} : Color{0.8f, 0.8f, 0.8f, 1});
}

void UiPainter::DrawImage(const Image& image, const ScreenRect& r, float scale) {
    const float fill = image.fillAmount();
    if (fill <= 0) return;
    ScreenRect shown{r.x, r.y, r.w * fill, r.h};  // bars fill from the left
    const Sprite* sprite = image.sprite.get();
    // Without usable pixels the sprite's name decides: an icon first, then a card or chip, else a
    // flat colour. With no sprite at all it is the image's own colour.
    if (!sprite || !Drawable(sprite->texture)) {
        const std::string* name = sprite ? &sprite->name : nullptr;
        if (name) {
            if (auto icon = IconNamed(*name))
                return DrawIcon(*out_, *icon, shown,
                                IconNameHasColour(*name) ? NamedColor(*name, image.color) : image.color);
            if (*name == "ui_panel") return kit::Card(*out_, shown, image.color, scale);
            if (*name == "ui_chip") return kit::Chip(*out_, shown, image.color, scale);
        }
        out_->Fill(shown, sprite ? NamedColor(sprite->name, image.color) : image.color);
        return;
    }
    const Texture& tex = *sprite->texture;
    // A sprite without a size of its own takes the whole texture's.
    const float sw = sprite->width > 0 ? sprite->width : static_cast<float>(tex.width);
    const float sh = sprite->height > 0 ? sprite->height : static_cast<float>(tex.height);
    // The source is cut by the same fraction as the target, so a partly filled picture is cropped,
    // not squeezed: at 0.25, a 200-wide sprite in a 400-wide box shows 50 source pixels over 100.
    out_->Picture(shown, sprite->texture, {sprite->x, sprite->y, sw * fill, sh}, image.color);
}

void UiPainter::DrawWheel(const PrizeWheel& wheel, const ScreenRect& r, float scale) {
    // Segment i spans [i, i + 1) x 360 / n clockwise from the pointer at the top, turned with the wheel.
    const Vec2 c = r.Centre();
    const float radius = std::min(r.w, r.h) * 0.5f;
    const int n = static_cast<int>(wheel.segments.size());
    const float span = 360.0f / static_cast<float>(n);
    // Zero degrees points up and angles grow clockwise, because y grows downwards: 90 degrees
    // lands straight right of the centre.
    auto at = [&](float deg, float dist) {
        const float a = deg * kDeg2Rad;
        return Vec2{c.x + std::sin(a) * dist, c.y - std::cos(a) * dist};
    };
    for (int i = 0; i < n; ++i) {
        std::size_t shade = static_cast<std::size_t>(i) % std::size(kWheelColors);
        // With five segments the last has 4 % 4 = 0, the colour of segment 0 it touches; 2 differs
        // from that and from its other neighbour's 3.
        if (i > 0 && i == n - 1 && shade == 0) shade = 2;  // never the first segment's colour beside it
        Vec2 fan[kWheelStepsPerSegment * 3];
        // The arc is approximated by thin triangles from the centre: with six segments of 60
        // degrees, each step covers 7.5.
        for (int k = 0; k < kWheelStepsPerSegment; ++k) {
            const float a0 = wheel.angleDeg() +
                             span * (static_cast<float>(i) + static_cast<float>(k) / kWheelStepsPerSegment);
            fan[k * 3] = c;
            fan[k * 3 + 1] = at(a0, radius);
            fan[k * 3 + 2] = at(a0 + span / kWheelStepsPerSegment, radius);
        }
        out_->Triangles(fan, std::size(fan), kWheelColors[shade]);
    }
    // Uses fixed angles without the wheel's own, so the pointer stands still while the segments
    // turn beneath it.
    const Vec2 tip[3] = {at(0, radius * 0.86f), at(-6, radius * 1.06f), at(6, radius * 1.06f)};
    out_->Triangles(tip, 3, kHandle);
    const float hubSize = radius * 0.22f;
    out_->Fill({c.x - hubSize * 0.5f, c.y - hubSize * 0.5f, hubSize, hubSize}, kWheelHub);
    const int px = Pixels(18, scale);
    // A second pass, so that no segment covers a number. The half step centres each number in its
    // segment; the text itself stays upright.
    for (int i = 0; i < n; ++i) {
        const Vec2 m = at(wheel.angleDeg() + span * (static_cast<float>(i) + 0.5f), radius * 0.66f);
        const float box = radius * 0.6f;
        DrawLabel(std::to_string(wheel.segments[static_cast<std::size_t>(i)].coins),
                  {m.x - box * 0.5f, m.y - box * 0.25f, box, box * 0.5f}, px, {1, 1, 1, 1});
    }
}

void UiPainter::DrawText(const std::string& text, const ScreenRect& box, int pixelSize, Color color,
                         TextFace face) {
    if (text.empty() || color.a <= 0) return;
    // The wrap width is kept at one pixel or more, even for a box narrower than that.
    const TextBlock block = atlas_.Layout(text, pixelSize, std::max(1, static_cast<int>(box.w)), face);
    // A block larger than its box gets a negative offset and spills equally on both sides.
    const Vec2 origin{box.x + (box.w - block.width) * 0.5f, box.y + (box.h - block.height) * 0.5f};
    out_->Text(block, origin, GlyphAtlas::kPageSize, color);
}

void UiPainter::DrawLabel(const std::string& text, const ScreenRect& box, int pixelSize, Color color,
                          TextFace face) {
    // The shadow's offset is a fourteenth of the text size, at least one pixel: size 28 gives 2.
    // It is drawn first, and its alpha follows the text's, so both fade together.
    const float off = std::max(1.0f, static_cast<float>(pixelSize) / 14);
    DrawText(text, {box.x + off, box.y + off, box.w, box.h}, pixelSize, {0, 0, 0, 0.55f * color.a}, face);
    DrawText(text, box, pixelSize, color, face);
}

}  // namespace fw::ui

namespace fw {

std::string CaptionFromName(const std::string& name) {
    std::string base = name;
    // Removes at most one ending, and never the whole name: "PlayButton" becomes "Play", while
    // "Button" stays.
    for (const char* suffix : {"Button", "Btn", "btn", "Listener"})
        if (base.size() > std::strlen(suffix) && base.ends_with(suffix)) {
            base.resize(base.size() - std::strlen(suffix));
            break;
        }
    std::string out;
    for (std::size_t i = 0; i < base.size(); ++i) {
        // Unsigned, because the character tests are undefined for negative values.
        unsigned char ch = static_cast<unsigned char>(base[i]);
        unsigned char prev = i ? static_cast<unsigned char>(base[i - 1]) : ' ';
        if (ch == '_') ch = ' ';
        // A capital after a small letter or a digit after a letter starts a word: "Level12" reads
        // "Level 12", but "HUDPanel" stays whole. In "Play_Again" the previous character is still
        // the underscore, so no second space is added.
        bool wordStart =
            i > 0 && ((std::isupper(ch) && std::islower(prev)) || (std::isdigit(ch) && std::isalpha(prev)));
        // back() has a character to read, since i > 0 means an earlier round has appended one.
        if (wordStart && out.back() != ' ') out += ' ';
        out += static_cast<char>(ch);
    }
    return out;
}

}  // namespace fw
