#include "wildlife/HuntPrefabs.h"

#include "engine/Animation.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/ParticleEffect.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Slider.h"
#include "engine/ui/WorldCanvas.h"
#include "hunt/AttackTrigger.h"
#include "hunt/InputReader.h"
#include "hunt/NavigationElement.h"
#include "hunt/WolfBite.h"
#include "hunt/WolfHealth.h"
#include "hunt/WolfMovement.h"
#include "level/EatZone.h"
#include "wildlife/AiBehaviour.h"
#include "wildlife/CheckAttackBehaviour.h"
#include "wildlife/Feast.h"
#include "wildlife/HitReaction.h"
#include "wildlife/WolfFall.h"

namespace {

// A standing body: a capsule from the ground up.
void AddBody(fw::Object& o, float radius, float height) {
    o.layer = kBodyLayer;
    auto& body = o.AddComponent<fw::CapsuleCollider>();
    body.radius = radius;
    body.height = height;
    // The centre sits at half the height, which puts the capsule's lower end at the object's
    // origin.
    body.center = {0, height / 2, 0};
}

}  // namespace

void BuildHuntedAnimal(fw::Object& animal, const HuntedAnimalDef& def) {
    fw::Engine& e = animal.engine();
    animal.tag = AiBehaviour::kAnimalTag;
    AddBody(animal, 0.6f, 1.6f);
    animal.AddComponent<fw::NavMeshAgent>();
    auto& anim = animal.AddComponent<fw::Animation>();
    anim.AddClip("Idle", 2.0f);
    anim.AddClip("Walk", 1.0f, true);
    anim.AddClip("Run", 0.8f, true);
    anim.AddClip("Attack", 1.0f);
    anim.AddClip("die", 1.5f);
    animal.AddComponent<fw::AudioSource>().clip =
        std::make_shared<fw::AudioClip>(fw::AudioClip{"AnimalDeath", 1.2f});

    fw::Object& mouth = e.CreateObject("Mouth", &animal);
    auto& volume = mouth.AddComponent<fw::SphereCollider>();
    volume.isTrigger = true;
    volume.radius = def.biteReach;
    volume.center = {0, 0.8f, kMouthAhead};
    auto& attack = animal.AddComponent<fw::AttackTrigger>();
    attack.damage = def.biteDamage;
    attack.hitVolume = volume.HandleTo<fw::Collider>();
    attack.SetEnabled(false);  // armed only by the bite cycle
    animal.AddComponent<fw::NavigationElement>();

    auto& ai = animal.AddComponent<AiBehaviour>();
    ai.animalIndex = def.animalIndex;
    ai.animalIcon = def.icon;
    ai.wild = def.wild;
    // Notice before reach, and stop where the bite lands: a wild animal runs in, stands and bites. A tame
    // one runs while the wolf is still a chase away, not once it is at its throat.
    ai.detectionRadius = def.noticeRange;
    ai.attackRadius = def.wild ? BiteRange(def) : def.fleeRange;
    ai.attackCooldown = def.biteCooldown;
    animal.AddComponent<HitReaction>();
    animal.AddComponent<Feast>();

    fw::Object& bar = e.CreateObject("HealthBar", &animal);
    bar.localPosition = {0, 2.2f, 0};
    // Over the animal, one size on screen however near (a bar that grew would cover the HUD), and only
    // within the hunt's sight.
    auto& canvas = bar.AddComponent<fw::WorldCanvas>();
    canvas.screenScale = kHealthBarScale;
    canvas.maxDistance = kHealthBarDistance;
    auto& slider = bar.AddComponent<fw::Slider>();
    slider.rect.size = {120, 16};  // 66 by 9 of the screen's reference pixels
    slider.interactable = false;
    slider.maxValue = 100;
    slider.SetValueWithoutNotify(100);
    ai.HealthSlider = slider.HandleTo<fw::Slider>();

    fw::Object& zone = e.CreateObject("EatZone", &animal);
    auto& zoneVolume = zone.AddComponent<fw::BoxCollider>();
    zoneVolume.isTrigger = true;
    zoneVolume.size = {3, 2, 3};
    zoneVolume.center = {0, 1, 0};
    zone.AddComponent<EatZone>().animalIndex = def.animalIndex;
    zone.SetActive(false);
    ai.eatZone = zone.GetHandle();

    fw::Object& dust = e.CreateObject("Footsteps", &animal);
    dust.AddComponent<fw::ParticleEffect>();
    ai.footstepPartcle = dust.GetHandle();
}

void BuildHuntingWolf(fw::Object& wolf, const HuntingWolfDef& def) {
    fw::Engine& e = wolf.engine();
    wolf.tag = AiBehaviour::kWolfTag;
    AddBody(wolf, 0.5f, 1.2f);
    wolf.AddComponent<fw::InputReader>().SetEnabled(def.inputEnabled);
    wolf.AddComponent<fw::WolfMovement>().speed = def.speed;
    auto& health = wolf.AddComponent<fw::WolfHealth>();
    health.maxHealth = def.maxHealth;
    wolf.AddComponent<fw::AudioSource>();  // hit, miss and death sounds
    auto& impact = wolf.AddComponent<HitReaction>();
    impact.feelsHits = true;
    impact.hitClip = HitReaction::Clip("yelp_wolf", 0.35f);  // a bite taken sounds unlike one landed
    auto& anim = wolf.AddComponent<fw::Animation>();
    for (const char* clip : {"Idle", "Run", "Jump", "Bite"})
        anim.AddClip(clip, 0.6f, clip == std::string("Run"));
    anim.AddClip(WolfFall::kDieClip, 1.2f);
    health.onDeath.AddCall(wolf.AddComponent<WolfFall>(), &WolfFall::Fall);

    fw::Object& jaws = e.CreateObject("Jaws", &wolf);
    jaws.localPosition = {0, 0.6f, 0.9f};
    auto& volume = jaws.AddComponent<fw::SphereCollider>();
    volume.isTrigger = true;
    volume.radius = 0.8f;
    jaws.AddComponent<CheckAttackBehaviour>();
    auto& bite = wolf.AddComponent<fw::WolfBite>();
    bite.window = def.biteWindow;
    bite.biteVolume = volume.HandleTo<fw::Collider>();
    bite.onMiss.AddCall(impact, &HitReaction::Missed);
}
