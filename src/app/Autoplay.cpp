/*
 * Plays the game from its per-frame update: EnterScene notices a change of scene, then one handler
 * per scene taps buttons or, in the level, drives the wolf through the script input source. In the
 * level the panels are answered first, then TakeWolf and Track run, then eating, and only then
 * Stalled and Hunt; Steer relies on the movement handle that TakeWolf has set. A new scene name
 * restarts the scene's clock and its one tap, while a new Gamemanager drops the caches of the
 * previous load. A run ends through Finish, after which updates do nothing.
 */
#include "app/Autoplay.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "campaign/LevelTable.h"
#include "campaign/Wolves.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/input/InputActions.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/ui/Button.h"
#include "hunt/InputReader.h"
#include "hunt/WolfHealth.h"
#include "hunt/WolfMovement.h"
#include "level/Gamemanager.h"
#include "progress/MyGlobalValues.h"
#include "progress/PrefKeys.h"
#include "scenes/SceneUi.h"
#include "screens/Car_Selection.h"
#include "wildlife/AiBehaviour.h"

namespace fw::app {
namespace {

bool Shown(Engine& e, const char* name) {
    Object* o = e.Find(name);
    return o && o->activeInHierarchy();
}

// Distance over the ground, with height dropped, so a slope between wolf and prey does not make
// the prey seem farther.
float Flat(Vec3 a, Vec3 b) { return Distance(Vec3{a.x, 0, a.z}, Vec3{b.x, 0, b.z}); }

// Collects hidden objects too, since ShownInLevel keeps the handles and asks again at each call
// whether one is active.
void Named(Object& o, const std::string& name, std::vector<ObjectHandle>& out) {
    if (o.name == name && !o.IsDestroyed()) out.push_back(o.GetHandle());
    for (auto& child : o.children()) Named(*child, name, out);
}

Object* WolfInPlay(const Gamemanager& gm) {
    for (const auto& w : gm.playerwolf)
        if (Object* o = w.Get(); o && o->activeInHierarchy()) return o;
    return nullptr;
}

}  // namespace

std::string ThemeSummary(const std::vector<LevelResult>& results) {
    std::string out;
    for (int theme = 0; theme < campaign::kThemeCount; ++theme) {
        int won = 0, revives = 0, restarts = 0;
        for (const LevelResult& r : results)
            if (campaign::ThemeOfLevel(r.level) == theme) {
                ++won;
                revives += r.revives;
                restarts += r.restarts;
            }
        // A theme without a win gets no line, which also keeps the win rate from dividing zero by
        // zero.
        if (won == 0) continue;
        const int deaths = revives + restarts;
        char line[160];
        // With 10 won, 2 revives and 3 restarts there are 5 deaths, and 100 * 10 / 15 prints as
        // 67%.
        std::snprintf(line, sizeof line,
                      "theme %d: %d won, %d deaths (%d revives, %d restarts), win rate %.0f%%\n", theme + 1,
                      won, deaths, revives, restarts, 100.0 * won / (won + deaths));
        out += line;
    }
    return out;
}

Autoplay& Autoplay::Install(Engine& engine, int levels) {
    Object& o = engine.CreateObject("Autoplay");
    engine.DontDestroyOnLoad(o);
    Autoplay& bot = o.AddComponent<Autoplay>();
    bot.levelsToPlay = levels;
    return bot;
}

bool Autoplay::ShownInLevel(const std::string& name) {
    std::vector<ObjectHandle>& found = named_[name];
    // A name with no match yet is searched for at every call, so an object created later is still
    // found. One dead handle discards the whole list, because the check below follows each handle
    // without testing it.
    if (found.empty() || std::any_of(found.begin(), found.end(), [](auto& h) { return !h.IsValid(); })) {
        found.clear();
        for (auto& root : engine().roots()) Named(*root, name, found);
    }
    return std::any_of(found.begin(), found.end(), [](auto& h) { return h->activeInHierarchy(); });
}

void Autoplay::TakeWolf(Object& wolf) {
    // A wolf lacking either component is looked up again each time. The missing one stays an empty
    // handle, which Hunt and Steer test before use.
    if (wolf_.Get() == &wolf && reader_ && movement_) return;
    wolf_ = wolf.GetHandle();
    auto* reader = wolf.GetComponent<InputReader>();
    auto* movement = wolf.GetComponent<WolfMovement>();
    reader_ = reader ? reader->HandleTo<InputReader>() : Handle<InputReader>();
    movement_ = movement ? movement->HandleTo<WolfMovement>() : Handle<WolfMovement>();
}

// levelNo_ must index gameLvls and i the level's animal list; neither is checked here. Null means
// the animal is gone, inactive or without a behaviour, and callers skip it.
AiBehaviour* Autoplay::AnimalAt(const Gamemanager& gm, std::size_t i) {
    const auto& animals = gm.gameLvls[static_cast<std::size_t>(levelNo_)].animal;
    if (animals_.size() != animals.size()) animals_.assign(animals.size(), {});
    Object* o = animals[i].Get();
    if (!o || !o->activeInHierarchy()) return nullptr;
    // The cached handle is kept only while it is alive and belongs to the object now in this slot.
    if (!animals_[i] || &animals_[i]->object() != o)
        if (auto* found = o->GetComponent<AiBehaviour>()) animals_[i] = found->HandleTo<AiBehaviour>();
    return animals_[i].Get();
}

Vec3 Autoplay::NextWaypoint(const std::vector<Vec3>& corners, Vec3 at, Vec3 target) {
    constexpr float kOwnSpot = 0.2f;  // metres
    // Corner 0 is the path's start. From (0, 0) with corners at x 0, 0.1 and 5, the second lies
    // within 0.2 m and is passed over, so the wolf heads for x 5 instead of standing still.
    for (std::size_t i = 1; i < corners.size(); ++i)
        if (Flat(corners[i], at) > kOwnSpot) return corners[i];
    return target;
}

// Unscaled time, so the menu limits keep running while game time is slowed or stopped.
double Autoplay::SceneSeconds() const { return engine().time.unscaledTime - sceneEnteredAt_; }

bool Autoplay::TapOnce(const char* button) {
    if (tapped_) return false;
    // A tap that reports false leaves tapped_ unset, so the button is tried again on the next
    // frame.
    tapped_ = TapButton(engine(), button);
    return tapped_;
}

void Autoplay::Finish(bool stuck) {
    // The quit is only a request, so this flag keeps any update that still follows from acting.
    finished_ = true;
    stuck_ = stuck;
    engine().RequestQuit();
}

void Autoplay::EnterScene() {
    const std::string& now = engine().activeSceneName();
    // A reload of the gameplay scene has the same name and returns here, so the level's clocks,
    // bites and revives run on across a revive or restart. OnGameplay detects the reload by the
    // new Gamemanager.
    if (now == scene_) return;
    if (now == scenes::kGameplayScene) {
        levelStartedAt_ = engine().time.unscaledTime;
        levelStartedGameAt_ = engine().time.time;
        bitesLanded_ = bitesTaken_ = 0;
        huntTime_ = 0;
        // -1 marks that there has been no look yet, so the first Track adds no hunting time.
        lastTrack_ = -1;
        revives_ = 0;
    }
    scene_ = now;
    sceneEnteredAt_ = engine().time.unscaledTime;
    sceneFrames_ = 0;
    tapped_ = false;
}

void Autoplay::Update() {
    if (finished_) return;
    EnterScene();
    // This is 1 on the first update in a scene, so the handlers that ask for at least 2 leave the
    // new screen one frame.
    ++sceneFrames_;
    if (results_.size() >= static_cast<std::size_t>(levelsToPlay) && scene_ != scenes::kGameplayScene) {
        // The last level's next button has led on. On screen the campaign's ending is shown a while
        // before the run ends; a headless run has no one to show it to.
        const bool ending = engine().device.drawn && Shown(engine(), "CampaignEnding");
        if (!ending || SceneSeconds() >= kEndingSeconds) Finish(false);
        return;
    }
    // The gameplay scene is left out because a level has its own, longer limit in OnGameplay.
    if (scene_ != scenes::kGameplayScene && SceneSeconds() > kMenuGiveUpSeconds) {
        Log::Error("autoplay: stuck on scene '" + scene_ + "'");
        Finish(true);
        return;
    }
    if (scene_ == scenes::kMainScene)
        OnMainMenu();
    else if (scene_ == scenes::kAnimalSelectionScene)
        OnWolfChoice();
    else if (scene_ == scenes::kThemeLevelScene)
        OnLevelSelection();
    else if (scene_ == scenes::kGameplayScene)
        OnGameplay();
}

void Autoplay::OnMainMenu() {
    if (SceneSeconds() < 1) return;  // the calendar opens once its clock has been read
    if (Shown(engine(), "DailyRewardPanel")) {
        // Tapped directly, not through TapOnce, so that the scene's one tap is still there for the
        // play button.
        TapButton(engine(), "ClaimButton");
        return;
    }
    TapOnce("PlayButton");
}

void Autoplay::OnWolfChoice() {
    Car_Selection* showroom = Car_Selection::instance.Get();
    if (!showroom || sceneFrames_ < 2 || tapped_) return;
    auto& prefs = engine().prefs();
    // The smaller of the two counts, so an index below it fits both the showroom's list and the
    // price table.
    const int wolves = std::min(static_cast<int>(showroom->Cars.size()), campaign::kShowroomWolves);
    // The strongest owned wolf, or the next one up when the wallet covers it and still a revive.
    int choice = 0;
    // The last owned index wins: a higher index is taken as the stronger wolf.
    for (int w = 0; w < wolves; ++w)
        if (prefs.GetInt(PrefKeys::BuyCar(w)) == 1) choice = w;
    // The choice is made anew each frame, so once a bought wolf's key reads 1 the one above it is
    // considered too. At a price of 500, a wallet of 600 leaves exactly the 100 for a revive and
    // buys; 599 does not.
    const int next = choice + 1;
    if (next < wolves &&
        std::int64_t{prefs.GetInt(PrefKeys::Money)} - campaign::kWolves[next].price >= kReviveCoins)
        choice = next;
    // One step per frame: the showroom is moved until it shows the choice, then the wolf is bought
    // if its key is not 1, and play is tapped on a later frame once it is.
    if (showroom->Car_NO < choice)
        TapButton(engine(), "NextButton");
    else if (showroom->Car_NO > choice)
        TapButton(engine(), "PrevButton");
    else if (prefs.GetInt(PrefKeys::BuyCar(choice)) != 1)
        TapButton(engine(), "BuyButton");
    else
        TapOnce("PlayButton");
}

void Autoplay::OnLevelSelection() {
    if (sceneFrames_ < 2) return;
    // Comes before the tapped_ test, so a notice that appears after the level was tapped is still
    // closed.
    if (Shown(engine(), "UnlockSecondwolf")) {
        TapButton(engine(), "NoticeOk");
        return;
    }
    if (tapped_) return;
    // Level buttons are numbered from 0, so a stored value of 30 or more still taps Level29.
    const int newest = std::clamp(engine().prefs().GetInt(PrefKeys::Chapter1lvlunlock), 0, 29);
    TapOnce(("Level" + std::to_string(newest)).c_str());
}

void Autoplay::OnGameplay() {
    Gamemanager* gm = Gamemanager::instance.Get();
    if (!gm) return;
    if (level_.Get() != gm) {  // a new load: the level itself, or its reload after a revive or restart
        level_ = gm->HandleTo<Gamemanager>();
        offerAnswered_ = false;
        completeFrames_ = 0;
        // No kill count equals -1, so the first Stalled call of a load records a fresh anchor and
        // time instead of judging by the previous load's.
        stallKills_ = -1;
        levelNo_ = engine().prefs().GetInt(PrefKeys::levelNo);
        named_.clear();
        animals_.clear();
    }
    Engine& e = engine();
    // The start time outlives reloads, so the limit covers all tries at the level together.
    if (e.time.unscaledTime - levelStartedAt_ > kGiveUpSeconds) {
        Log::Error("autoplay: level " + std::to_string(e.prefs().GetInt(PrefKeys::levelNo)) + " not won in " +
                   std::to_string(static_cast<int>(kGiveUpSeconds)) + " s");
        Finish(true);
        return;
    }
    if (ShownInLevel("CompletePanel")) {
        // A stick push stands until it is replaced, so it is released here; otherwise the wolf
        // would run on behind the panel.
        e.input.SetMove(InputSource::Script, {});
        // The counter passes 2 once per load, so a win is recorded once however long the panel
        // stays up.
        if (++completeFrames_ == 2) {  // the panel has paid
            // These seven values follow the field order of LevelResult up to hurt; a field added
            // among them shifts the rest. The remaining fields are set by name below.
            LevelResult r{levelNo_,
                          e.time.unscaledTime - levelStartedAt_,
                          MyGlobalValues::enemyKilled.get(),
                          e.prefs().GetInt(PrefKeys::Money),
                          revives_,
                          restarts_,
                          0};
            r.gameSeconds = e.time.time - levelStartedGameAt_;
            r.bitesLanded = bitesLanded_;
            r.bitesTaken = bitesTaken_;
            r.huntSeconds = huntTime_;
            if (Object* wolf = WolfInPlay(*gm))
                if (auto* health = wolf->GetComponent<WolfHealth>())
                    r.hurt = static_cast<int>(health->maxHealth - health->health());
            results_.push_back(r);
            if (onLevelWon) onLevelWon(r);
            resultShownAt_ = e.time.unscaledTime;
        } else if (completeFrames_ > 2 && e.time.unscaledTime - resultShownAt_ >= kResultSeconds) {
            TapButton(e, "NextBtn");
        }
        return;
    }
    if (ShownInLevel("RevivePanel")) {
        e.input.SetMove(InputSource::Script, {});
        // One answer per load: the panel can stay up for several frames, and each further tap
        // would count another revive. The flag is cleared when the next Gamemanager appears.
        if (offerAnswered_) return;
        offerAnswered_ = true;
        ++revives_;
        TapButton(e, e.prefs().GetInt(PrefKeys::Money) >= kReviveCoins ? "ReviveCoinsBtn" : "ReviveVideoBtn");
        return;
    }
    if (ShownInLevel("FailedPanel")) {
        e.input.SetMove(InputSource::Script, {});
        if (TapButton(e, "RestartBtn")) ++restarts_;
        return;
    }
    Object* wolf = WolfInPlay(*gm);
    if (!wolf) return;
    TakeWolf(*wolf);
    Track(*gm, *wolf);
    // Eating goes before the stall check and the hunt, so the wolf stands still and presses eat on
    // each frame the button is active.
    if (gm->eatBtn && gm->eatBtn->isActiveAndEnabled()) {
        e.input.SetMove(InputSource::Script, {});
        e.input.Tap(InputSource::Script, Action::Eat);
        return;
    }
    if (Stalled(*gm, *wolf)) return;
    Hunt(*gm, *wolf);
}

// Counts the bites that landed either way, from health lost between two frames: as a player sees bars drop.
void Autoplay::Track(const Gamemanager& gm, Object& wolf) {
    // Without this reset, health from the previous load or wolf would be compared with the new
    // one's and a difference could count as a bite.
    if (level_.Get() != trackedLevel_.Get() || &wolf != trackedWolf_.Get()) {  // a new load or wolf
        trackedLevel_ = level_;
        trackedWolf_ = wolf.GetHandle();
        animalHealth_.clear();
        wolfHealth_ = -1;
    }
    if (auto* health = wolf.GetComponent<WolfHealth>()) {
        // A negative value means not seen yet. Health of 100, 80, 80, 70 over four looks counts
        // two bites; a rise only moves the base, and several bites between two looks count as one.
        if (wolfHealth_ >= 0 && health->health() < wolfHealth_) ++bitesTaken_;
        wolfHealth_ = health->health();
    }
    const auto& animals = gm.gameLvls[static_cast<std::size_t>(levelNo_)].animal;
    animalHealth_.resize(animals.size(), -1);
    // Hunting while an animal still lives: the game time between two looks counts.
    const double now = engine().time.time;
    bool living = false;
    for (std::size_t i = 0; i < animals.size(); ++i)
        if (AiBehaviour* ai = AnimalAt(gm, i); ai && !ai->dead && ai->currentHealth > 0) living = true;
    // Adds the whole gap since the last look, provided an animal is alive now.
    if (living && lastTrack_ >= 0) huntTime_ += now - lastTrack_;
    lastTrack_ = now;
    for (std::size_t i = 0; i < animals.size(); ++i) {
        AiBehaviour* ai = AnimalAt(gm, i);
        if (!ai) continue;
        // An animal out of play is skipped above and keeps its last health for comparison when it
        // is seen again.
        if (animalHealth_[i] >= 0 && ai->currentHealth < animalHealth_[i]) ++bitesLanded_;
        animalHealth_[i] = ai->currentHealth;
    }
}

bool Autoplay::Stalled(Gamemanager& gm, Object& wolf) {
    Engine& e = engine();
    const int level = levelNo_;
    float health = 0;
    if (level >= 0 && level < static_cast<int>(gm.gameLvls.size())) {
        for (std::size_t i = 0; i < gm.gameLvls[static_cast<std::size_t>(level)].animal.size(); ++i)
            if (auto* ai = AnimalAt(gm, i)) health += ai->currentHealth;
    }
    const int kills = MyGlobalValues::enemyKilled.get();
    // The anchor is where the wolf last made progress, not where it was a frame ago. Moving 0.3 m
    // a frame one way counts after four frames, while pacing within a metre of the anchor never
    // does. The health sum can be compared exactly because it is added in the same order each
    // time.
    if (stallKills_ != kills || health != stallHealth_ || Flat(wolf.position(), stallAnchor_) > 1) {
        stallKills_ = kills;
        stallHealth_ = health;
        stallAnchor_ = wolf.position();
        stallSince_ = e.time.unscaledTime;
        return false;
    }
    if (e.time.unscaledTime - stallSince_ < kStallSeconds) return false;
    const Vec3 at = wolf.position();
    Log::Error("autoplay: level " + std::to_string(level) + " stalled: no kill, bite or metre moved in " +
               std::to_string(static_cast<int>(kStallSeconds)) + " s, the wolf at (" +
               std::to_string(static_cast<int>(at.x)) + ", " + std::to_string(static_cast<int>(at.z)) + ")");
    // Finish has run by the time the caller sees true, so OnGameplay returns without another hunt.
    Finish(true);
    return true;
}

// The nearest carcass still to eat, else the nearest living animal.
void Autoplay::Hunt(Gamemanager& gm, Object& wolf) {
    const int level = levelNo_;
    if (level < 0 || level >= static_cast<int>(gm.gameLvls.size())) return;
    const Vec3 at = wolf.position();
    AiBehaviour* prey = nullptr;
    bool carcass = false;
    float nearest = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < gm.gameLvls[static_cast<std::size_t>(level)].animal.size(); ++i) {
        AiBehaviour* ai = AnimalAt(gm, i);
        if (!ai) continue;
        Object* o = &ai->object();
        const bool dead = ai->dead || ai->currentHealth <= 0;
        // A carcass is worth walking to only while its eat zone is active; other dead animals are
        // dropped from the search.
        const bool toEat = dead && ai->eatZone && ai->eatZone->activeInHierarchy();
        if (dead && !toEat) continue;
        const float d = Flat(at, o->position());
        // The first carcass displaces a living animal even if it is farther away; after that only
        // a nearer carcass wins. With a living animal at 3 m, then carcasses at 20 m and 12 m, the
        // choice ends on the one at 12 m.
        if ((toEat && !carcass) || (toEat == carcass && d < nearest)) {
            prey = ai;
            carcass = toEat;
            nearest = d;
        }
    }
    auto* reader = reader_.Get();
    if (!prey || !reader) {
        engine().input.SetMove(InputSource::Script, {});
        return;
    }
    const Vec3 target = prey->object().position();
    if (carcass) {
        // Into the zone, not just near the carcass: keep walking in slowly until the eat button shows.
        const Vec3 zone = prey->eatZone->position();
        // In human play the stick is set only at a look and holds in between. Looks is not asked
        // when human play is off.
        if (!human.on || Looks()) Steer(wolf, zone, Flat(at, zone) > 0.8f ? 1.0f : 0.3f);
        return;
    }
    if (!human.on) {
        // From 2.1 m down to 1.2 m the wolf runs and bites at once; nearer than that, the weak
        // push mainly keeps it facing the prey.
        Steer(wolf, target, nearest > kCloseIn ? 1.0f : 0.15f);
        if (nearest < kBiteReach) engine().input.Tap(InputSource::Script, Action::Bite);
        return;
    }
    // What it acts on is what it saw a reaction time ago; its stray and its sense of reach change at
    // each new look.
    const double now = engine().time.unscaledTime;
    Random& dice = engine().random;
    // Views of the previous animal are thrown away, or the wolf would chase the place where that
    // one stood.
    if (seenOf_.Get() != &prey->object()) {
        seenOf_ = prey->object().GetHandle();
        seen_.clear();
    }
    // The loop leaves in front the newest view that is at least a reaction time old. With 0.3 s at
    // time 1.00 and views from 0.60, 0.68 and 0.75, the first is dropped and 0.68 is used. The
    // last view is never removed.
    seen_.push_back({now, target, prey->lunging()});
    while (seen_.size() > 1 && seen_[1].at <= now - human.reactionSeconds) seen_.pop_front();
    const Seen& seen = seen_.front();
    // At 0.3 s nothing new is done until the first view is 0.15 s old; the stick keeps its last
    // push meanwhile.
    if (now - seen.at < human.reactionSeconds * 0.5) return;  // a new animal: not yet taken in
    if (Looks()) {
        // These draws come from the engine's shared random source, so adding, removing or
        // reordering one changes what follows in a seeded run. The dodge is drawn only when a
        // lunge was seen.
        stray_ = dice.Range(-human.aimErrorDeg, human.aimErrorDeg);
        // With 0.3 misjudged, the 2.1 m reach becomes anything from 1.47 to 2.73 m until the next
        // look.
        judgedReach_ = kBiteReach * (1 + dice.Range(-human.reachMisjudged, human.reachMisjudged));
        dodging_ = seen.lunging && dice.Range(0.0f, 1.0f) < human.dodgeChance;
    }
    const Vec3 self = wolf.position();
    // Measured to where the prey was seen, so both the dodge and the bite can be wrong about where
    // it is now.
    const float d = Flat(self, seen.where);
    if (prey->wild && seen.lunging && dodging_ && d < prey->attackRadius + 0.5f) {
        // The target is the prey's place mirrored through the wolf: with the wolf at x 4 and the
        // prey seen at x 3, it heads for x 5.
        Steer(wolf, self + (self - seen.where), 1.0f);  // steps back out of the bite it saw coming
        return;
    }
    Steer(wolf, seen.where, d > kCloseIn ? 1.0f : 0.15f, stray_);
    if (d < judgedReach_) engine().input.Tap(InputSource::Script, Action::Bite);
}

bool Autoplay::Looks() {
    const double now = engine().time.unscaledTime;
    if (now < nextLook_) return false;
    // With 0.3 s the next look comes after about 0.2 to 0.4 s. Returning true uses the look up, so
    // a second call in the same frame gets false.
    nextLook_ = now + human.reactionSeconds * engine().random.Range(0.67f, 1.33f);
    return true;
}

// Pushes the move action along the mesh's path toward `target`, relative to the view on screen (which
// holds still while the stick is held, as the wolf's movement reads it).
void Autoplay::Steer(Object& wolf, Vec3 target, float strength, float strayDeg) {
    InputActions& input = engine().input;
    const Vec3 at = wolf.position();
    Vec3 next = target;
    NavPath path;
    // Only a full push follows the mesh; the weaker ones are used at close range and go straight.
    // Without a mesh or a valid path the wolf also heads straight for the target.
    if (strength >= 1 && NavMeshSurface::Current() &&
        NavMeshSurface::Current()->CalculatePath(at, target, &path) != NavPathStatus::Invalid)
        next = NextWaypoint(path.corners, at, target);
    Vec3 to{next.x - at.x, 0, next.z - at.z};
    // Within a millimetre there is no direction to normalise, so the stick is released.
    if (strength <= 0 || to.SqrLength() < 1e-6f) {
        input.SetMove(InputSource::Script, {});
        return;
    }
    to = Quat::AngleAxis(strayDeg, {0, 1, 0}) * to.Normalized() * strength;
    Vec3 forward{0, 0, 1};
    auto* movement = movement_.Get();
    if (Object* view = movement ? movement->view.Get() : nullptr) {
        Vec3 f = view->forward();
        f.y = 0;
        // A view looking straight down has no direction on the ground; world +z then stands in, as
        // it does when there is no view.
        if (f.SqrLength() > 1e-8f) forward = f.Normalized();
    }
    const Vec3 right = Cross({0, 1, 0}, forward);
    // The push is split into the view's right and forward parts. With the view facing +x, right is
    // -z, so a target toward +x gives (0, 1) and one toward +z gives (-1, 0), full left.
    input.SetMove(InputSource::Script, {Dot(to, right), Dot(to, forward)});
}

}  // namespace fw::app
