// A self-contained, clip-driven animal (a deer and the like), apart from the hunt: no death record,
// minimap marker or eat zone, and it never hurts the wolf. States:
//   0 idle, 1 walk, 2 look, 3 run, 5 dying in place, 7 falling, 8 attack (any other value: nothing).
// It looks ahead with one ray from its head for an object tagged "Player", reacts to the wolf coming
// within `distanceBetween`, runs at it and attacks (wild) or runs to its flight point (tame), and dies
// when GotHit takes its health below 1. Each state that starts a clip picks one of its pose list at
// random and cross-fades to it, stopping the others.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace fw {
class Animation;
class NavMeshAgent;
struct AnimationState;
}  // namespace fw

class AnimalBehavior : public fw::Component {
public:
    static constexpr const char* kWolfTag = "Animal";
    static constexpr const char* kVisionTag = "Player";
    static constexpr float kIdleStartTime = 0.025f;  // normalized clip times
    static constexpr float kClipEndTime = 0.9f;
    static constexpr float kFallSoundTime = 0.62f;
    static constexpr float kFade = 0.2f;  // seconds
    static constexpr float kSlowFade = 0.5f;
    static constexpr int kTameDamage = 100;    // what any hit does to a tame animal
    static constexpr float kTameRunSpeed = 8;  // metres per second
    static constexpr int kRemoveAfterMin = 7;  // whole seconds, both ends included
    static constexpr int kRemoveAfterMax = 10;

    fw::Handle<fw::NavMeshAgent> agent;
    fw::ObjectHandle Player;
    fw::Handle<fw::Animation> anim;
    std::shared_ptr<const fw::AudioClip> dieFX;
    std::shared_ptr<const fw::AudioClip> fallFX;
    std::vector<fw::ObjectHandle> walkPoints;     // only its length is used
    std::vector<fw::ObjectHandle> runningPoints;  // entry runIndex is the flight point
    int state = 0;
    int walkIndex = 0;
    int runIndex = 0;
    int health = 0;
    int runningSpeed = 0;
    float distanceBetween = 0;
    float distance = 0;
    float wildAgentSpeed = 0;
    float wildAgentChaseAnimSpeed = 0;
    fw::Handle<fw::CapsuleCollider> myBody;
    fw::Handle<fw::SphereCollider> myHead;
    bool fell = false;
    bool run = false;
    bool isDead = false;
    bool attack = false;
    bool chase = false;
    bool animationStarted = false;
    bool directRun = false;
    bool wild = false;
    bool isHear = false;
    fw::ObjectHandle headpoint;
    float animalVision = 0;
    fw::ObjectHandle bloodPool;
    fw::ObjectHandle bloodSplash;
    std::string currentAnimation;
    std::vector<std::string> idlePose, walkPose, lookPose, runPose, deathPose, attackPose;

    void GotHit(int damage);

    void OnCreated() override;
    void Start() override;
    void Update() override;

private:
    void Senses();
    void Idle();
    void Walk();
    void Look();
    void Run();
    void DyingInPlace();
    void Falling();
    void Attack();
    void Die();

    // Cross-fades to a random entry of `poses` over `fade` and returns its state (null for an empty list).
    fw::AnimationState* Pick(const std::vector<std::string>& poses, float fade);
    float ClipTime() const;
    bool RunningFirstPose() const;
    fw::Object* Wolf() const { return Player.Get(); }
    void SetDestination(fw::Vec3 target);
    void Halt();
    void Resume();
};
