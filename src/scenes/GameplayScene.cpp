#include "scenes/GameplayScene.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "campaign/Balance.h"
#include "campaign/LevelTable.h"
#include "campaign/Themes.h"
#include "engine/ui/WorldCanvas.h"
#include "level/Gamemanager.h"
#include "level/Healthholder.h"
#include "progress/Game_Money.h"
#include "progress/PrefKeys.h"
#include "scenes/AnimalLooks.h"
#include "scenes/GameplayRig.h"
#include "scenes/LevelLayout.h"
#include "scenes/SceneAudio.h"
#include "scenes/SceneUi.h"
#include "scenes/ScriptedWildlife.h"
#include "services/InAppReviewScript.h"
#include "settings/GraphicsSettings.h"
#include "settings/Mixer.h"
#include "wildlife/AiBehaviour.h"
#include "wildlife/AnimalCalls.h"
#include "wildlife/Footsteps.h"
#include "wildlife/HuntPrefabs.h"

namespace fw::scenes {

using namespace campaign;

namespace {

// Clip names are lower case: "death_boar", "music_forest".
std::string Lowercase(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

struct PreyKind {
    const char* name;
    const char* icon;  // minimap marker, named for its colour
    bool wild;
    float biteDamage;          // taken from the wolf per bite
    float damageTaken;         // health lost per bite of the wolf, of 100
    float walkSpeed;           // metres per second
    float runSpeed;            // chasing or fleeing
    content::Species species;  // its look
};

constexpr PreyKind kPrey[] = {
    {"Deer", "icon_deer_yellow", false, 0, 50, 3, 3, content::Species::Deer},
    {"Boar", "icon_boar_orange", true, 8, 50, 2.5f, 3, content::Species::Boar},
    {"Bear", "icon_bear_red", true, 14, 34, 2, 3, content::Species::Bear},
};

// One animal of a level, as the hunt prefab builds it, dressed as its kind and as hard as its level;
// its health bar turns to the camera.
void BuildPrey(Object& o, const PreyKind& kind, int animalIndex, const LevelDifficulty& hard) {
    HuntedAnimalDef def;
    def.animalIndex = animalIndex;
    def.wild = kind.wild;
    def.icon = NamedSprite(kind.icon);
    def.biteDamage = kind.biteDamage * hard.damageScale;
    def.noticeRange = hard.noticeRange;
    def.fleeRange = kTameFlightRange;
    def.biteCooldown = hard.biteCooldown;
    BuildHuntedAnimal(o, def);
    auto& ai = *o.GetComponent<AiBehaviour>();
    ai.getHealthDamage = kind.damageTaken / hard.toughness;
    ai.normalAgentSpeed = kind.walkSpeed * hard.speedScale;
    ai.chaseAgentSpeed = kind.runSpeed * hard.speedScale;
    ai.normalWalkAnimSpeed = 1;
    ai.wildAgentChaseAnimSpeed = 1.2f;
    if (Object* bar = ai.HealthSlider ? &ai.HealthSlider->object() : nullptr) {
        if (!bar->GetComponent<WorldCanvas>()) bar->AddComponent<WorldCanvas>();
        bar->AddComponent<Healthholder>();
    }
    if (auto* voice = o.GetComponent<AudioSource>()) {
        const std::string call = Lowercase(kind.name);
        voice->clip = std::make_shared<AudioClip>(AudioClip{"death_" + call, 1.2f});
        voice->outputGroup = MixerGroup::Sound;
        voice->spatial = true;
        auto& feet = o.AddComponent<Footsteps>();
        feet.step = std::make_shared<AudioClip>(AudioClip{"step_" + call, 0.12f});
        feet.strideMetres = content::DesignOf(kind.species).build.bodyLength + 0.3f;
        o.AddComponent<AnimalCalls>().call = std::make_shared<AudioClip>(AudioClip{"call_" + call, 1.0f});
    }
    DressPrey(o, kind.species);
}

// A level's objects under its root, in the order the level table expects: its ground and props, the
// wolf's start, its animals, and a deer that is no part of the hunt.
void FillLevel(Engine& e, int n, Object& root, ObjectHandle wolf, GameLvls& row) {
    const LevelDesign design = DesignOfLevel(n);
    DressLevel(e, root, n);
    Object& start = e.CreateObject("Start" + std::to_string(n), &root);
    start.SetPosition(design.start);
    start.SetRotation(Quat::AngleAxis(design.startYawDeg, {0, 1, 0}));
    row.startingPoint = start.GetHandle();
    for (int a = 0; a < static_cast<int>(design.animals.size()); ++a) {
        const PreyPlacement& p = design.animals[static_cast<std::size_t>(a)];
        const PreyKind& kind = kPrey[static_cast<int>(p.kind)];
        Object& animal = e.Instantiate([&](Object& o) { BuildPrey(o, kind, a, DifficultyOf(n)); }, &root,
                                       kind.name + std::to_string(a));
        animal.SetPosition(p.position);
        row.animal.push_back(animal.GetHandle());
    }
    // Between the start and the first animal it grazes; startled, it bolts for the last animal's ground.
    const Vec3 first = design.animals.front().position, last = design.animals.back().position;
    MakeScriptedDeer(e, root, (design.start + first) * 0.5f, last + (last - first) * 0.1f, wolf);
}

void MakeLevels(Engine& e, Gamemanager& gm) {
    // The wolf the levels will play: the scripted deer minds it.
    const int chosen = gm.WolfInPlay();
    const ObjectHandle wolf = chosen >= 0 ? gm.playerwolf[static_cast<std::size_t>(chosen)] : ObjectHandle();
    // A load plays one level (another level is another load), so only the level the stored key names
    // is filled in now. The others keep an empty root until set-up asks for one, which it does only
    // when the key changed after the load; building all thirty was most of a load's time.
    const int now = e.prefs().GetInt(PrefKeys::levelNo);
    const int expected = std::clamp(now, 0, kLevelCount - 1);
    for (int n = 0; n < kLevelCount; ++n) {
        Object& root = MakeNode(e, "Level" + std::to_string(n), nullptr, false);
        GameLvls row;
        row.lvl = root.GetHandle();
        row.dayTime = DesignOfLevel(n).dayTime;
        if (n == expected) FillLevel(e, n, root, wolf, row);
        gm.gameLvls.push_back(row);
    }
    gm.makeLevel = [&e, wolf](int level, GameLvls& row) {
        if (row.startingPoint || !row.lvl) return;
        FillLevel(e, level, *row.lvl, wolf, row);
    };
    // The level about to open builds its walkable mesh at once; the next few build on a worker
    // meanwhile, in the order they would be played.
    for (int k = 1; k < kLevelsMadeAhead; ++k) PrefetchNavigation((now + k) % kLevelCount);
}

}  // namespace

void BuildGameplayScene(Engine& e) {
    MakeServices(e);
    Object& settings = e.CreateObject("Settings");
    settings.AddComponent<Mixer>();
    settings.AddComponent<GraphicsSettings>();
    e.CreateObject("Review").AddComponent<InAppReviewScript>();
    Gamemanager& gm = e.CreateObject("GameManager").AddComponent<Gamemanager>();
    Game_Money& wallet = MakeWallet(e, nullptr);
    Pin(*wallet.Money_Text[0], kTopLeft, {20, -16}, {200, 44});
    for (int t = 0; t < kThemeCount; ++t) {
        Object& place = MakeEnvironment(e, t);
        gm.Enviorment.push_back(place.GetHandle());
        const std::string name = Lowercase(Theme(t).name);
        AddLoop(e, &place, "music_" + name, MixerGroup::Music, 0.4f);
        AddLoop(e, &place, "ambient_" + name, MixerGroup::Sound, 0.5f);
        gm.mySkyBox.push_back(Theme(t).sky);
    }
    MakeLightingSetups(e, gm);
    Object& eye = MakeCameraRig(e);
    MakeWolves(e, gm, &eye);
    MakeLevels(e, gm);
    MakePlayUi(e, gm);
    MakeHuntPointers(e, eye);
    MakeResultPanels(e, gm, wallet, kReviveSeconds);
    MakeLevelCurtain(e, e.prefs().GetInt(PrefKeys::levelNo));
}

}  // namespace fw::scenes
