// One huntable animal of a level. It wanders around where it was placed; when the wolf (the object
// tagged "Animal") comes near, a wild animal chases it for the rest of the level play and bites it
// through the kit's attack trigger, any other flees. In reach the animal holds its ground facing the
// wolf with the trigger on; once its cooldown has run it switches the trigger off for the frame in which
// the bite starts (the attack clip), and the trigger, on again, lunges: a wind-up (a growl, so a player
// can react), then the jaws for a short window; a wolf out of reach by then is missed. Being on between
// bites does not hurt, so walking into an animal hurts nothing. The wolf's bites
// (CheckAttackBehaviour) take its health; at 0 it writes its death record "DeadAniamal<index>", leaves the
// minimap, opens its eat zone and, the next frame, plays its death and stops.
//
// After a revive reload ("Revive" "Yes") an animal with a death record of 1 stays out of the level
// play when it was eaten, and comes back as an uneaten carcass (dead, eat zone open) when it was not,
// so the level can still be completed. With "Revive" "No" it clears its record; other values leave it.
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/ui/Slider.h"

namespace fw {
class Animation;
class NavMeshAgent;
}  // namespace fw

class AiBehaviour : public fw::Component {
public:
    static constexpr const char* kWolfTag = "Animal";
    static constexpr const char* kAnimalTag = "Enemy";  // the animal's own, hittable collider
    static constexpr float kAngularSpeed = 120;         // degrees per second
    static constexpr float kEnableDelay = 0.1f;     // scaled seconds before the minimap markers are dressed
    static constexpr float kBiteResume = 0.5f;      // scaled seconds an animal stands still per bite
    static constexpr float kFlightArrival = 0.5f;   // metres
    static constexpr float kWanderArrival = 2;      // metres
    static constexpr const char* kGrowl = "Growl";  // sound event of the wind-up

    int animalIndex = 0;                           // names the death record; unique in a level
    std::shared_ptr<const fw::Sprite> animalIcon;  // minimap radar and indicator icon
    fw::Handle<fw::Slider> HealthSlider;
    fw::ObjectHandle eatZone;  // inactive while the animal lives
    fw::ObjectHandle footstepPartcle;
    fw::ObjectHandle Player;   // the wolf, found at start
    fw::Vec3 center;           // wander centre: the position at start
    float attackCooldown = 2;  // scaled seconds between bites
    float currentHealth = 0;
    float radius = 10;  // wander radius; also the length of a flight
    float detectionRadius = 5;
    float attackRadius = 5;
    float getHealthDamage = 50;  // health lost per bite of the wolf
    float normalAgentSpeed = 3;  // metres per second
    float chaseAgentSpeed = 3;
    float normalWalkAnimSpeed = 0;
    float wildAgentChaseAnimSpeed = 0;
    bool isRunningAway = false;
    bool wild = false;
    bool dead = false;
    bool chase = false;
    std::string IDLE_ANIMATION = "Idle";
    std::string WALK_ANIMATION = "Walk";
    std::string RUN_ANIMATION = "Run";
    std::string ATTACK_ANIMATION = "Attack";
    std::string DIE_ANIMATION = "die";

    void GetDamage(float damageAmount);
    bool lunging() const;  // from the bite's start to the end of its pause or its jaws, the later
    void EnableDelay();

    // A uniformly random reachable point within `radius` of `center` (the wander's next goal); the
    // closest mesh edge when none is found, the animal's own position without a mesh.
    fw::Vec3 RandomDestination();

    void OnEnabled() override;
    void Start() override;
    void Update() override;
    void FixedStep() override;

private:
    void Flee(fw::Vec3 wolf);
    void BiteCycle(fw::Vec3 wolf);
    void DeathStep();
    void LieAsCarcass();
    void OpenEatZone();
    void SetDestination(fw::Vec3 target);
    void CrossFade(const std::string& clip);
    void SetClipSpeed(const std::string& clip, float speed);
    fw::Sequence BitePause();
    void Resume();
    void OnLunge();
    void OnBiteLanded();
    void OnBiteMissed();

    float movementThreshold = 0.01f;
    fw::Vec3 previousPosition;
    float timeSinceLastAttack = 0;
    fw::Handle<fw::NavMeshAgent> agent;
    fw::Handle<fw::Animation> anim;
    float maxHealth = 100;
    bool lunging_ = false;
    bool carcass_ = false;  // set on enabling after a revive: comes back dead and uneaten
};
