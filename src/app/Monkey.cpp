/*
 * Plays the engine for a given number of frames on seeded random input and gathers what goes wrong
 * in one MonkeyReport. RunMonkey calls Monkey::Frame in a loop: it lays out widgets and overlays,
 * checks that the player still has something to do, sometimes makes up SDL events and sends them
 * through DesktopInput, then steps the engine. WalletWatch adds to the same report when coins are
 * written, so the store from WatchWallet has to be the engine's store before the run starts.
 * Exceptions are picked out of the error log after the last frame.
 */
#include "app/Monkey.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "desktop/CameraView.h"
#include "desktop/DesktopInput.h"
#include "desktop/OverlayFrame.h"
#include "desktop/UiLayout.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "progress/Game_Money.h"
#include "progress/PrefKeys.h"
#include "scenes/SceneUi.h"

namespace fw::app {
namespace {

constexpr float kWidth = 1280, kHeight = 720;
constexpr float kDt = 1.0f / 60;
// With nothing to press and no wolf to steer for this long, the player is stuck.
constexpr double kStuckSeconds = 30;

// Checks writes of the coin key and passes all calls on to the wrapped store. A faulty write is
// recorded but still carried out, so the game plays on as it would without the watch.
class WalletWatch final : public PrefStore {
public:
    WalletWatch(std::unique_ptr<PrefStore> inner, MonkeyReport& report)
        : inner_(std::move(inner)), report_(report) {}

    void SetInt(const std::string& key, std::int32_t value) override {
        if (key == PrefKeys::Money) {
            if (!Game_Money::WalletWrite::active())
                Fault("coins set to " + std::to_string(value) + " outside a wallet operation");
            // Both ends are allowed: 1000000000 passes, 1000000001 is a fault. This test is
            // separate from the one above, so a single write can add two faults.
            if (value < -1000000000 || value > 1000000000)
                Fault("coins out of range: " + std::to_string(value));
        }
        inner_->SetInt(key, value);
    }
    void SetFloat(const std::string& key, float value) override {
        if (key == PrefKeys::Money) Fault("coins written as a float");
        inner_->SetFloat(key, value);
    }
    void SetString(const std::string& key, const std::string& value) override {
        if (key == PrefKeys::Money) Fault("coins written as text");
        inner_->SetString(key, value);
    }
    std::int32_t GetInt(const std::string& key, std::int32_t d) const override {
        return inner_->GetInt(key, d);
    }
    float GetFloat(const std::string& key, float d) const override { return inner_->GetFloat(key, d); }
    std::string GetString(const std::string& key, const std::string& d) const override {
        return inner_->GetString(key, d);
    }
    bool HasKey(const std::string& key) const override { return inner_->HasKey(key); }
    void Checkpoint() override { inner_->Checkpoint(); }
    void BeginGroup() override { inner_->BeginGroup(); }
    void EndGroup() override { inner_->EndGroup(); }

private:
    void Fault(const std::string& what) {
        // Keeps a fault that repeats at every write from flooding the report. The size counts
        // faults from the other checks too, which add theirs without this limit.
        if (report_.faults.size() < 20) report_.faults.push_back(what);
    }
    std::unique_ptr<PrefStore> inner_;
    MonkeyReport& report_;
};

SDL_Event Mouse(Uint32 type, Vec2 at) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = static_cast<int>(at.x);
        e.motion.y = static_cast<int>(at.y);
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(at.x);
        e.button.y = static_cast<int>(at.y);
    }
    return e;
}

SDL_Event Key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.type = e.type;
    e.key.keysym.scancode = code;
    return e;
}

SDL_Event Text(const std::string& text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event was zeroed and the copy stops one byte short, so the text stays terminated. The
    // longest sample in Act, 31 characters, just fits SDL's 32-byte field.
    std::strncpy(e.text.text, text.c_str(), sizeof(e.text.text) - 1);
    return e;
}

bool Pressable(const PlacedWidget& p) {
    const auto* b = dynamic_cast<const Button*>(p.widget);
    return p.hittable && b && b->interactable && b->isActiveAndEnabled();
}

// What a finger can work: buttons, sliders, scroll bars and text fields.
bool Workable(const PlacedWidget& p) {
    if (!p.hittable || !p.widget->isActiveAndEnabled()) return false;
    // A slider is decided here by its own flag. Text fields and scroll bars below need only be
    // hittable and active.
    if (const auto* s = dynamic_cast<const Slider*>(p.widget)) return s->interactable;
    return Pressable(p) || dynamic_cast<const InputField*>(p.widget) ||
           dynamic_cast<const Scrollbar*>(p.widget);
}

class Monkey {
public:
    Monkey(Engine& engine, std::uint32_t seed, MonkeyReport& report)
        : engine_(engine), rng_(seed), report_(report), input_(engine) {
        input_.SetWindowSize(static_cast<int>(kWidth), static_cast<int>(kHeight));
    }

    void Frame() {
        placed_.clear();
        LayoutWidgets(engine_, ViewOf(engine_, kWidth, kHeight), placed_);
        overlays_ = BuildOverlays(engine_, kWidth, kHeight);
        KeepReviewClear(overlays_, placed_);
        // The input code gets pointers to members that are refilled in place, so both lists must
        // stay unchanged from here until the step.
        input_.SetLayout(&placed_);
        input_.SetOverlays(&overlays_);
        report_.scenes.insert(engine_.activeSceneName());
        CheckStuck();
        if (Chance(0.25)) Act();
        for (const SDL_Event& e : later_) Send(e);  // releases from the last frame
        later_.clear();
        input_.BeforeStep();
        engine_.Step(kDt);
        ++report_.frames;
    }

private:
    bool Chance(double p) { return rng_.Value() < p; }
    int Pick(int n) { return rng_.Range(0, n); }
    // Braces evaluate left to right, so x takes its random number before y with any compiler.
    // Plain function arguments have no fixed order, and one seed could then give different taps.
    Vec2 Anywhere() { return {rng_.Range(0.0f, kWidth), rng_.Range(0.0f, kHeight)}; }
    // Mostly somewhere on a widget a finger can work, so that input leads somewhere; now and then
    // anywhere at all.
    Vec2 Target() {
        std::vector<const PlacedWidget*> buttons;
        for (const PlacedWidget& p : placed_)
            if (Workable(p)) buttons.push_back(&p);
        if (buttons.empty() || Chance(0.2)) return Anywhere();
        const ScreenRect& r = buttons[static_cast<std::size_t>(Pick(static_cast<int>(buttons.size())))]->rect;
        // Stays a tenth of the size away from the edges: with x 100 and width 200, the point falls
        // between 120 and 280.
        return {r.x + r.w * rng_.Range(0.1f, 0.9f), r.y + r.h * rng_.Range(0.1f, 0.9f)};
    }
    void Send(const SDL_Event& e) {
        input_.Handle(e);
        ++report_.events;
    }

    void Act() {
        static const SDL_Scancode kWolfKeys[] = {SDL_SCANCODE_W, SDL_SCANCODE_A,     SDL_SCANCODE_S,
                                                 SDL_SCANCODE_D, SDL_SCANCODE_SPACE, SDL_SCANCODE_F,
                                                 SDL_SCANCODE_E};
        static const char* const kTexts[] = {"wolf", "Ülfr 狼", "'); DROP TABLE prefs; --",
                                             "%s%n", "\t\x01",  "0123456789012345678901234567890"};
        // The ten draws set the weights: 0 to 3 tap (40%), 4 drags, 5 types, 6 may press Escape, 7
        // to 9 reach the default and work a wolf key (30%). The counts given to Pick below must
        // match the arrays: six texts, seven keys.
        switch (Pick(10)) {
            case 0:
            case 1:
            case 2:
            case 3: {  // a tap
                const Vec2 at = Target();
                Send(Mouse(SDL_MOUSEBUTTONDOWN, at));
                later_.push_back(Mouse(SDL_MOUSEBUTTONUP, at));
                break;
            }
            case 4: {  // a drag across the screen
                const Vec2 at = Target();
                Send(Mouse(SDL_MOUSEBUTTONDOWN, at));
                const Vec2 to = Anywhere();
                for (int i = 1; i <= 4; ++i) {
                    const float t = static_cast<float>(i) / 4;
                    // Four equal steps: from (100, 100) to (500, 300) the first motion is at (200,
                    // 150) and the last is on the end point, where the release is queued too.
                    Send(Mouse(SDL_MOUSEMOTION, {at.x + (to.x - at.x) * t, at.y + (to.y - at.y) * t}));
                }
                later_.push_back(Mouse(SDL_MOUSEBUTTONUP, to));
                break;
            }
            case 5:  // typing, kept or dropped
                Send(Text(kTexts[Pick(6)]));
                if (Chance(0.5)) {
                    const SDL_Scancode end = Chance(0.5) ? SDL_SCANCODE_RETURN : SDL_SCANCODE_ESCAPE;
                    Send(Key(end, true));
                    later_.push_back(Key(end, false));
                }
                break;
            case 6:  // back, pause or close, now and then
                if (Chance(0.3)) {
                    Send(Key(SDL_SCANCODE_ESCAPE, true));
                    later_.push_back(Key(SDL_SCANCODE_ESCAPE, false));
                }
                break;
            default: {  // the wolf: a key held for a while
                const SDL_Scancode k = kWolfKeys[Pick(7)];
                Send(Key(k, true));
                // With no release queued, the key stays down until a later action draws the same
                // key and queues one.
                if (Chance(0.5)) later_.push_back(Key(k, false));
                break;
            }
        }
    }

    void CheckStuck() {
        // Gameplay with time running counts as able to act, since the wolf can be steered. With
        // time stopped, a pressable button or an overlay card is needed there as well.
        bool canAct = engine_.activeSceneName() == scenes::kGameplayScene && engine_.time.timeScale > 0;
        for (const PlacedWidget& p : placed_) canAct = canAct || Pressable(p);
        canAct = canAct || overlays_.card.has_value();  // an ad or the dialog: it goes away or has a button
        const double now = engine_.time.unscaledTime;
        // A new scene restarts the wait, so time stuck in one scene is not charged to the next.
        // lastScene_ starts empty, which sets the clock on the first frame.
        if (canAct || lastScene_ != engine_.activeSceneName()) {
            lastScene_ = engine_.activeSceneName();
            canActAt_ = now;
            return;
        }
        // At 1/60 s a frame the limit is about 1800 frames, so a shorter run cannot reach it. The
        // flag lets a run report this once, whatever scenes follow.
        if (now - canActAt_ > kStuckSeconds && !stuckReported_) {
            stuckReported_ = true;
            report_.faults.push_back("stuck on scene '" + lastScene_ + "': nothing to press for " +
                                     std::to_string(static_cast<int>(kStuckSeconds)) + " s");
        }
    }

    Engine& engine_;
    Random rng_;  // its own, apart from the game's: the same taps for a seed on every platform
    MonkeyReport& report_;
    DesktopInput input_;
    std::vector<PlacedWidget> placed_;
    OverlayFrame overlays_;
    std::vector<SDL_Event> later_;
    std::string lastScene_;
    double canActAt_ = 0;
    bool stuckReported_ = false;
};

}  // namespace

std::unique_ptr<PrefStore> WatchWallet(std::unique_ptr<PrefStore> store, MonkeyReport& report) {
    return std::make_unique<WalletWatch>(std::move(store), report);
}

void RunMonkey(Engine& engine, std::uint32_t seed, long frames, MonkeyReport& report) {
    Monkey monkey(engine, seed, report);
    for (long i = 0; i < frames; ++i) monkey.Frame();
    // Runs even when no frame was played. Error lines without " threw" do not count as faults.
    for (const std::string& line : Log::ErrorLines())
        if (line.find(" threw") != std::string::npos) report.faults.push_back(line);
}

}  // namespace fw::app
