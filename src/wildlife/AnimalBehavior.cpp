/*
 * Runs a state machine in which Senses may first override the state from sight, distance or
 * hearing, and the state's own method then acts in the same frame. The states share
 * animationStarted: false means the current state still has to start its clip, which Pick does
 * while recording the name in currentAnimation for ClipTime to follow. GotHit and Die come from
 * outside the frame loop and leave the animal in state 5 or 7, where only the death clip and its
 * sound remain.
 */
#include "wildlife/AnimalBehavior.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ParticleEffect.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Physics.h"

void AnimalBehavior::OnCreated() {
    // Found on creation because Start already sets the agent's speed for an animal that runs at
    // once.
    if (auto* a = GetComponent<fw::NavMeshAgent>()) agent = a->HandleTo<fw::NavMeshAgent>();
    if (fw::Object* wolf = engine().FindWithTag(kWolfTag)) Player = wolf->GetHandle();
}

void AnimalBehavior::Start() {
    // The tags mark head and body as separate targets; Die takes them off again.
    if (fw::SphereCollider* head = myHead.Get()) head->object().tag = "Head";
    if (fw::CapsuleCollider* body = myBody.Get()) body->object().tag = "Body";
    if (auto* a = GetComponent<fw::Animation>()) anim = a->HandleTo<fw::Animation>();
    fell = run = chase = false;
    state = walkIndex = runIndex = 0;
    animationStarted = false;
    // Speeds are matched by clip name, so clips with other names keep theirs.
    if (fw::Animation* a = anim.Get())
        for (auto& clip : a->states()) {
            if (clip.name == "DeerWalk") clip.speed = 1.5f;
            if (clip.name == "DeerLook") clip.speed = 2;
            if (clip.name == "DeerSprint") clip.speed = 1.25f;
        }
    if (directRun) {
        state = 3;
        animationStarted = false;
        // Marks the animal as already running: hearing no longer triggers it, and its death takes
        // the falling branch in Die.
        run = true;
        if (fw::NavMeshAgent* a = agent.Get()) a->speed = static_cast<float>(runningSpeed);
    }
}

// ------------------------------------------------------------------ each frame

void AnimalBehavior::Update() {
    // Goes before the switch so that a reaction is acted on in this frame, not the next.
    Senses();
    switch (state) {
        case 0:
            Idle();
            break;
        case 1:
            Walk();
            break;
        case 2:
            Look();
            break;
        case 3:
            Run();
            break;
        case 5:
            DyingInPlace();
            break;
        case 7:
            Falling();
            break;
        case 8:
            Attack();
            break;
        default:
            break;
    }
}

void AnimalBehavior::Senses() {
    fw::Object* wolf = Wolf();
    if (wolf) {
        distance = fw::Distance(wolf->position(), object().position());
        fw::Object* head = headpoint.Get();
        fw::RaycastHit hit;
        // The ray is cast only when it could change something: a running, attacking or dead animal
        // skips it. It follows the head point's up axis for animalVision units.
        if (state != 3 && state != 8 && !isDead && head &&
            fw::Physics::Raycast(head->position(), head->up(), animalVision, &hit) &&
            hit.object->tag == kVisionTag) {
            state = 3;
            fw::Log::Debug("Player Detect");
        }
    }
    // The attack flag holds state 8 while the wolf stays close; without it this line would force
    // the animal back to running every frame.
    if (distance < distanceBetween && !attack && !isDead) {
        state = 3;
        if (wild && wolf) SetDestination(wolf->position());
    }
    // Once chase is set, a wild animal keeps following the wolf beyond distanceBetween, its goal
    // renewed each frame.
    if (chase && state == 3 && !isDead && wild) {
        fw::Log::Debug("ads");
        if (wolf) SetDestination(wolf->position());
    }
    // Fires once, as it sets the run flag it tests. It comes last and so wins over state 3 set
    // above: the animal looks up first, and Look then sends it running.
    if (isHear && !run && health >= 1) {
        chase = true;
        animationStarted = false;
        state = 2;
        run = true;
        if (fw::NavMeshAgent* a = agent.Get()) a->speed = static_cast<float>(runningSpeed);
    }
}

void AnimalBehavior::Idle() {
    // A time of 0 means the clip is not playing, so a new one is started.
    if (animationStarted && ClipTime() == 0) animationStarted = false;
    if (!animationStarted) {
        animationStarted = true;
        // Starting slightly into the clip keeps a fresh one from reading 0 and being restarted on
        // the next frame.
        if (auto* clip = Pick(idlePose, kFade)) clip->SetNormalizedTime(kIdleStartTime);
    }
    if (ClipTime() >= kClipEndTime) {
        animationStarted = false;
        // The upper end is exclusive, so this gives 0 or 1: idle again or walk. Looking is entered
        // from hearing, not from here.
        state = engine().random.Range(0, 2);
    }
}

void AnimalBehavior::Walk() {
    if (!animationStarted) {
        Resume();
        animationStarted = true;
        Pick(walkPose, kFade);
        // The arrival test waits for the next frame, after the clip and agent have been started.
        return;
    }
    fw::NavMeshAgent* a = agent.Get();
    if (a && fw::Distance(object().position(), a->destination()) <= distanceBetween) {
        // Clearing the flag makes Idle start its own clip. The counter then wraps: with three walk
        // points it goes 0, 1, 2, 0.
        animationStarted = false;
        Halt();
        state = 0;
        // An empty list leaves the counter at 0 rather than dividing by zero.
        walkIndex = walkPoints.empty() ? 0 : (walkIndex + 1) % static_cast<int>(walkPoints.size());
    }
}

void AnimalBehavior::Look() {
    Halt();
    if (animationStarted) {
        if (ClipTime() == 0) {
            animationStarted = false;
            state = 3;  // and a look clip is started below, as the state had just begun
        } else if (ClipTime() >= kClipEndTime) {
            animationStarted = false;
            state = 3;
            // Returns with the flag cleared, so that Run starts a running clip instead of another
            // look clip being started below.
            return;
        }
    }
    if (!animationStarted) {
        animationStarted = true;
        if (auto* clip = Pick(lookPose, kSlowFade)) clip->SetNormalizedTime(kIdleStartTime);
    }
}

void AnimalBehavior::Run() {
    // The health check keeps a dead animal's agent from being set moving again.
    if (health >= 1) Resume();
    fw::NavMeshAgent* a = agent.Get();
    if (wild) {
        if (!animationStarted) {
            chase = true;
            if (a) a->speed = wildAgentSpeed;
            animationStarted = true;
            if (auto* clip = Pick(runPose, kFade)) clip->speed = wildAgentChaseAnimSpeed;
        }
        // Senses can switch to running without clearing the flag. An idle clip is then still
        // current, so the flag is cleared here and a run clip starts next frame. A random pick
        // other than the first run pose is likewise drawn again.
        if (animationStarted && !RunningFirstPose()) animationStarted = false;
        if (distance < distanceBetween) {
            animationStarted = false;
            attack = false;
            Pick(idlePose, kFade);
            animationStarted = true;
            // Set together with state 8, because Senses would otherwise return the animal to state
            // 3 on the next frame.
            attack = true;
            state = 8;
        }
        return;
    }
    if (!animationStarted) {
        if (a) a->speed = kTameRunSpeed;
        animationStarted = true;
        Pick(runPose, kFade);
        // The index is checked before use, so an empty list or an index out of range only logs and
        // leaves the agent's goal unchanged.
        const bool known = runIndex >= 0 && static_cast<std::size_t>(runIndex) < runningPoints.size();
        if (fw::Object* point = known ? runningPoints[static_cast<std::size_t>(runIndex)].Get() : nullptr)
            SetDestination(point->position());
        else
            fw::Log::Debug(object().name + ": no flight point to run to");
    }
    if (animationStarted && !RunningFirstPose()) animationStarted = false;
}

void AnimalBehavior::DyingInPlace() {
    // Die leaves the clip to this state when the animal was not running; later frames only wait
    // for the fall sound.
    if (!animationStarted) {
        animationStarted = true;
        Pick(deathPose, kFade);
        return;
    }
    Falling();
}

void AnimalBehavior::Falling() {
    // The sound falls at 62% of the death clip, and the flag limits it to one play even though the
    // clip time stays past that point.
    if (ClipTime() >= kFallSoundTime && !fell) {
        if (fallFX)
            if (auto* sound = GetComponent<fw::AudioSource>()) sound->PlayOneShot(fallFX);
        fell = true;
    }
}

void AnimalBehavior::Attack() {
    fw::Object* wolf = Wolf();
    // Also true once the current clip has ended and reads 0, so attacks repeat while the wolf
    // stays near.
    if (!animationStarted || ClipTime() == 0) {
        animationStarted = false;
        chase = false;
        if (!isDead) Halt();
        animationStarted = true;
        Pick(attackPose, kFade);
        if (wolf) object().LookAt(wolf->position());
    }
    // Leaves only beyond the distance: with 3, it attacks from below 3, still holds at exactly 3
    // and runs again above it.
    if (distance > distanceBetween) {
        Resume();
        attack = false;
        state = 3;
    }
}

// ------------------------------------------------------------------ hits

void AnimalBehavior::GotHit(int damage) {
    // A tame animal loses 100 whatever the caller passes, so one with 100 health dies at the first
    // hit. A wild one with 100 hit for 40 keeps 60 and goes on running.
    if (!wild) {
        isDead = true;
        damage = kTameDamage;
    }
    // A survivor starts running; for a fatal hit Die replaces this state below.
    state = 3;
    // Scene or caller values can be anything: keep the difference inside 32 bits.
    const std::int64_t left = static_cast<std::int64_t>(health) - damage;
    // Example: health 10 and damage -2147483648 give 2147483658, which is stored as 2147483647
    // instead of wrapping to a negative value.
    health = static_cast<int>(
        std::clamp<std::int64_t>(left, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    fw::Log::Debug(std::to_string(health));
    if (health >= 1) return;
    Die();
}

void AnimalBehavior::Die() {
    if (dieFX)
        if (auto* sound = GetComponent<fw::AudioSource>()) sound->PlayOneShot(dieFX);
    // Read before it is set to true below. A running animal fades into its death clip here, since
    // Falling starts none; a standing one gets its clip from DyingInPlace.
    if (run) {
        state = 7;
        animationStarted = false;
        Pick(deathPose, kSlowFade);
    } else {
        state = 5;
        animationStarted = false;
        // Disabling the agent keeps the dying animal where it stands.
        if (fw::NavMeshAgent* a = agent.Get()) a->SetEnabled(false);
    }
    run = true;
    isDead = true;
    // Without their tags the carcass's colliders no longer pass for a live head or body.
    if (fw::SphereCollider* head = myHead.Get()) head->object().tag = "Untagged";
    if (fw::CapsuleCollider* body = myBody.Get()) body->object().tag = "Untagged";
    if (fw::Object* pool = bloodPool.Get()) pool->SetActive(true);
    if (fw::Object* splash = bloodSplash.Get())
        if (auto* effect = splash->GetComponent<fw::ParticleEffect>()) effect->Play();
    // The carcass is the parent (the animal's rig root); a root animal removes itself.
    fw::Object* carcass = object().parent() ? object().parent() : &object();
    // The integer range excludes its upper end, so the added 1 makes 10 seconds possible.
    engine().Destroy(*carcass,
                     static_cast<float>(engine().random.Range(kRemoveAfterMin, kRemoveAfterMax + 1)));
}

// ------------------------------------------------------------------ helpers

fw::AnimationState* AnimalBehavior::Pick(const std::vector<std::string>& poses, float fade) {
    fw::Animation* a = anim.Get();
    if (!a || poses.empty()) {
        fw::Log::Debug(object().name + ": no clip to pick");
        return nullptr;
    }
    // The name is recorded even when the animation has no such clip; ClipTime then reads 0 and
    // Idle tries another pick.
    currentAnimation =
        poses[static_cast<std::size_t>(engine().random.Range(0, static_cast<int>(poses.size())))];
    fw::AnimationState* clip = a->State(currentAnimation);
    if (clip) a->CrossFade(currentAnimation, fade);
    return clip;
}

float AnimalBehavior::ClipTime() const {
    const fw::Animation* a = anim.Get();
    const fw::AnimationState* clip = a ? a->State(currentAnimation) : nullptr;
    // Zero stands for no animation, no such clip and a clip at its start alike, so callers treat
    // all three as not playing.
    return clip ? clip->normalizedTime() : 0;
}

bool AnimalBehavior::RunningFirstPose() const {
    return !runPose.empty() && currentAnimation == runPose.front();
}

void AnimalBehavior::SetDestination(fw::Vec3 target) {
    if (fw::NavMeshAgent* a = agent.Get()) a->SetDestination(target);
}

void AnimalBehavior::Halt() {
    if (fw::NavMeshAgent* a = agent.Get()) a->Stop();
}

void AnimalBehavior::Resume() {
    if (fw::NavMeshAgent* a = agent.Get()) a->Resume();
}
