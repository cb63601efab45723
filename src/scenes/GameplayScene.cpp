#include "scenes/GameplayScene.h"

#include <string>

#include "engine/ui/WorldCanvas.h"
#include "level/Gamemanager.h"
#include "level/Healthholder.h"
#include "progress/Game_Money.h"
#include "scenes/GameplayRig.h"
#include "scenes/LevelTable.h"
#include "scenes/AnimalLooks.h"
#include "scenes/SceneUi.h"
#include "scenes/Themes.h"
#include "services/InAppReviewScript.h"
#include "settings/Mixer.h"
#include "wildlife/AiBehaviour.h"
#include "wildlife/HuntPrefabs.h"

namespace fw::scenes {
namespace {

struct PreyKind {
    const char* name;
    const char* icon;  // minimap marker, named for its colour
    bool wild;
    float biteDamage;   // taken from the wolf per bite
    float damageTaken;  // health lost per bite of the wolf, of 100
    float walkSpeed;    // metres per second
    float runSpeed;     // chasing or fleeing
    content::Species species;  // its look
};

constexpr PreyKind kPrey[] = {
    {"Deer", "icon_deer_yellow", false, 0, 50, 3, 3, content::Species::Deer},
    {"Boar", "icon_boar_orange", true, 8, 50, 2.5f, 3, content::Species::Boar},
    {"Bear", "icon_bear_red", true, 14, 34, 2, 3, content::Species::Bear},
};

// One animal of a level, as the hunt prefab builds it, dressed as its kind; its health bar turns to
// the camera.
void BuildPrey(Object& o, const PreyKind& kind, int animalIndex) {
    HuntedAnimalDef def;
    def.animalIndex = animalIndex;
    def.wild = kind.wild;
    def.icon = NamedSprite(kind.icon);
    def.biteDamage = kind.biteDamage;
    BuildHuntedAnimal(o, def);
    auto& ai = *o.GetComponent<AiBehaviour>();
    ai.getHealthDamage = kind.damageTaken;
    ai.normalAgentSpeed = kind.walkSpeed;
    ai.chaseAgentSpeed = kind.runSpeed;
    ai.normalWalkAnimSpeed = 1;
    ai.wildAgentChaseAnimSpeed = 1.2f;
    if (Object* bar = ai.HealthSlider ? &ai.HealthSlider->object() : nullptr) {
        if (!bar->GetComponent<WorldCanvas>()) bar->AddComponent<WorldCanvas>();
        bar->AddComponent<Healthholder>();
    }
    DressPrey(o, kind.species);
}

void MakeLevels(Engine& e, Gamemanager& gm) {
    for (int n = 0; n < kLevelCount; ++n) {
        const LevelDesign design = DesignOfLevel(n);
        Object& root = MakeNode(e, "Level" + std::to_string(n), nullptr, false);
        Object& start = e.CreateObject("Start" + std::to_string(n), &root);
        start.SetPosition(design.start);
        start.SetRotation(Quat::AngleAxis(design.startYawDeg, {0, 1, 0}));
        GameLvls row;
        row.startingPoint = start.GetHandle();
        row.lvl = root.GetHandle();
        row.dayTime = design.dayTime;
        for (int a = 0; a < static_cast<int>(design.animals.size()); ++a) {
            const PreyPlacement& p = design.animals[static_cast<std::size_t>(a)];
            const PreyKind& kind = kPrey[static_cast<int>(p.kind)];
            Object& animal = e.Instantiate([&](Object& o) { BuildPrey(o, kind, a); }, &root,
                                           kind.name + std::to_string(a));
            animal.SetPosition(p.position);
            row.animal.push_back(animal.GetHandle());
        }
        gm.gameLvls.push_back(row);
    }
}

}  // namespace

void BuildGameplayScene(Engine& e) {
    MakeServices(e);
    e.CreateObject("Settings").AddComponent<Mixer>();
    e.CreateObject("Review").AddComponent<InAppReviewScript>();
    Gamemanager& gm = e.CreateObject("GameManager").AddComponent<Gamemanager>();
    Game_Money& wallet = MakeWallet(e, nullptr);
    Pin(*wallet.Money_Text[0], kTopLeft, {20, -16}, {200, 44});
    for (int t = 0; t < kThemeCount; ++t) {
        gm.Enviorment.push_back(MakeEnvironment(e, t).GetHandle());
        gm.mySkyBox.push_back(Theme(t).sky);
    }
    MakeLightingSetups(e, gm);
    Object& eye = MakeCameraRig(e);
    MakeWolves(e, gm, &eye);
    MakeLevels(e, gm);
    MakePlayUi(e, gm);
    MakeResultPanels(e, gm, wallet, kReviveSeconds);
}

}  // namespace fw::scenes
