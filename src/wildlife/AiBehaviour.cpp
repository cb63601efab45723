/*
 * Chooses each frame, from the distance to the wolf, whether an animal wanders, chases, bites or
 * flees. OnEnabled reads the revive and death records and may mark the animal as a carcass, which
 * Start acts on once it has found the agent and the clips. Update steers through the agent and
 * finishes with DeathStep, while the attack trigger reports lunges, hits and misses through the
 * callbacks registered in Start. GetDamage lowers the health and does the immediate part of a
 * death; DeathStep, finding no health left, halts the agent and the running sequences and sets
 * `dead`, which ends the per-frame work.
 */
#include "wildlife/AiBehaviour.h"

#include <cmath>

#include "campaign/Wolves.h"
#include "engine/Animation.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "hunt/AttackTrigger.h"
#include "hunt/NavigationElement.h"
#include "hunt/WolfHealth.h"
#include "level/EatZone.h"
#include "level/Gamemanager.h"
#include "progress/PrefKeys.h"
#include "wildlife/HitReaction.h"

namespace {

// Draws from the cube around the sphere and throws away points outside it, which keeps the spread
// even; scaling the corner points inwards instead would crowd some directions. For example (0.9,
// 0.9, 0) has a squared length of 1.62 and is redrawn, while (0.5, 0.5, 0.5) with 0.75 is kept.
// About half of the draws pass, so the loop is short.
fw::Vec3 RandomInsideUnitSphere(fw::Random& random) {
    for (;;) {
        fw::Vec3 p{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
        if (p.SqrLength() <= 1) return p;
    }
}

}  // namespace

// ------------------------------------------------------------------ lifecycle

void AiBehaviour::OnEnabled() {
    lunging_ = false;  // a lunge's sequence ended with the last disabling
    Invoke([this] { EnableDelay(); }, kEnableDelay);
    auto& prefs = engine().prefs();
    const std::string record = PrefKeys::DeadAniamal(animalIndex);
    const int deadRecord = prefs.GetInt(record, 0);
    fw::Log::Debug(std::to_string(deadRecord));
    const std::string revive = prefs.GetString(PrefKeys::Revive);
    if (revive == PrefKeys::ReviveYes && deadRecord == 1) {
        if (Gamemanager::WasEaten(animalIndex)) {
            object().SetActive(false);
        } else {
            carcass_ = true;  // laid out at start, once the animal's parts are found
        }
    } else if (revive == PrefKeys::ReviveNo) {
        // A 1 left from an earlier play would make a later revive take this living animal for a
        // dead one.
        prefs.SetInt(record, 0);
    }
}

void AiBehaviour::EnableDelay() {
    auto* element = object().GetComponentInChildren<fw::NavigationElement>();
    if (!element) {
        fw::Log::Debug(object().name + ": no navigation element for the minimap");
        return;
    }
    element->radar.icon = animalIcon;
    element->indicator.onScreenIcon = animalIcon;
    element->indicator.offScreenIcon = animalIcon;
    element->radar.iconColor = fw::Color{1, 1, 1, 1};
    element->indicator.iconColor = fw::Color{1, 1, 1, 1};
}

void AiBehaviour::Start() {
    center = object().position();
    if (auto* trigger = GetComponent<fw::AttackTrigger>()) {
        trigger->onLunge.AddCall(*this, &AiBehaviour::OnLunge);
        trigger->onLanded.AddCall(*this, &AiBehaviour::OnBiteLanded);
        trigger->onMissed.AddCall(*this, &AiBehaviour::OnBiteMissed);
    }
    if (fw::Object* wolf = engine().FindWithTag(kWolfTag)) Player = wolf->GetHandle();
    if (auto* a = GetComponent<fw::NavMeshAgent>()) {
        agent = a->HandleTo<fw::NavMeshAgent>();
        a->speed = normalAgentSpeed;
        a->angularSpeed = kAngularSpeed;
    }
    currentHealth = maxHealth;
    if (auto* a = GetComponent<fw::Animation>()) anim = a->HandleTo<fw::Animation>();
    previousPosition = object().position();
    // The bonus is added to the field itself, so running this twice would count it twice. Flee
    // uses the same speed, so the bonus also quickens animals that run away.
    if (Gamemanager* gm = Gamemanager::instance.Get())
        chaseAgentSpeed += fw::campaign::WolfOf(gm->WolfInPlay()).chaseBonus;
    // Must stay last: it needs the agent and the clips found above, and the refill of
    // currentHealth would undo the zero it sets.
    if (carcass_) LieAsCarcass();
}

// ------------------------------------------------------------------ each frame

void AiBehaviour::Update() {
    if (dead) return;
    if (fw::Slider* bar = HealthSlider.Get()) bar->SetValue(currentHealth);
    fw::NavMeshAgent* nav = agent.Get();
    fw::Object* wolf = Player.Get();

    if (isRunningAway) {
        // While a path is still being worked out the distance is not consulted, so a flight that
        // has just begun is not taken for a finished one. Until arrival the wolf's position is
        // ignored; the frame after, the distance decides again.
        if (nav && !nav->pathPending() && nav->remainingDistance() < kFlightArrival) {
            isRunningAway = false;
            SetDestination(RandomDestination());
        }
    } else {
        const fw::Vec3 here = object().position();
        const fw::Vec3 wolfAt = wolf ? wolf->position() : fw::Vec3{};
        // Without a wolf the infinite distance fails both range tests, and the animal falls
        // through to wandering.
        const float d = wolf ? fw::Distance(here, wolfAt) : INFINITY;
        // With a detection radius of 8 and an attack radius of 2, a wild animal chases at 5 metres
        // and bites at 1.5. With both at the default 5, it goes straight to biting at 4. An animal
        // that is not wild does nothing new between the two radii and keeps to its path.
        if (d < detectionRadius) {
            if (wild) {
                // Nothing here clears this flag, which is what keeps the chase going once the wolf
                // is beyond detectionRadius.
                chase = true;
                if (nav) nav->speed = chaseAgentSpeed;
            }
            if (wild && d > attackRadius) {
                Resume();
                CrossFade(RUN_ANIMATION);
                SetDestination(wolfAt);
            }
            if (d < attackRadius) {
                if (wild)
                    BiteCycle(wolfAt);
                else
                    Flee(wolfAt);
            }
        } else if (wild && chase && wolf) {
            fw::Log::Debug("A");
            Resume();
            SetDestination(wolfAt);
            CrossFade(RUN_ANIMATION);
            if (nav) nav->speed = chaseAgentSpeed;
            SetClipSpeed(RUN_ANIMATION, wildAgentChaseAnimSpeed);
        } else if (nav && !nav->pathPending() && nav->remainingDistance() < kWanderArrival) {
            fw::Log::Debug("B");
            SetDestination(RandomDestination());
            SetClipSpeed(WALK_ANIMATION, normalWalkAnimSpeed);
        } else {
            fw::Log::Debug("C");
        }
    }
    // Comes after the steering so that, on the frame of death, the death clip and the stopped
    // agent override whatever was chosen above, including a bite that has just started.
    DeathStep();
}

void AiBehaviour::Flee(fw::Vec3 wolf) {
    isRunningAway = true;
    if (fw::NavMeshAgent* nav = agent.Get()) nav->speed = chaseAgentSpeed;
    const fw::Vec3 here = object().position();
    // The goal is the point `radius` away on the side opposite the wolf: with the animal at (0, 0,
    // 0), the wolf at (3, 0, 0) and a radius of 10, it is (-10, 0, 0).
    SetDestination(here - (wolf - here).Normalized() * radius);
    CrossFade(RUN_ANIMATION);
}

// The trigger is on in every in-range frame but the one in which a bite starts; switched on again the
// next frame, the kit's trigger runs the lunge (wind-up, then the jaws), so standing against an animal
// between its bites hurts nothing.
void AiBehaviour::BiteCycle(fw::Vec3 wolf) {
    fw::NavMeshAgent* nav = agent.Get();
    auto* trigger = GetComponent<fw::AttackTrigger>();
    const bool lunge = trigger && trigger->lunging();
    // Holds at its reach facing the wolf (the last destination set was the wolf's own position).
    if (nav) nav->isStopped = true;
    // Aiming at the animal's own height keeps the body level when the wolf stands higher or lower.
    // During a lunge the heading stays as it was.
    if (!lunge) object().LookAt({wolf.x, object().position().y, wolf.z});
    // The timer grows only in the frames spent here, so time out of reach does not count and time
    // already gathered is kept. With a cooldown of 2, an animal that had 1.5 seconds in reach
    // before the wolf left bites 0.5 seconds after it returns.
    if (timeSinceLastAttack >= attackCooldown) {
        fw::Log::Debug("Attacking player!");
        if (trigger) trigger->SetEnabled(false);
        CrossFade(ATTACK_ANIMATION);
        timeSinceLastAttack = 0;
        // Covers the time before the trigger reports its own lunge; otherwise Resume could set the
        // animal walking in the middle of a bite if the wolf stepped back.
        lunging_ = true;
        StartSequence(BitePause());
    } else {
        timeSinceLastAttack += engine().time.deltaTime;
        if (trigger) trigger->SetEnabled(true);
    }
}

// The chase branches call this each frame because BiteCycle leaves the agent stopped; during a
// bite it holds off, and the animal stays where it is.
void AiBehaviour::Resume() {
    fw::NavMeshAgent* nav = agent.Get();
    if (nav && !lunging()) nav->isStopped = false;
}

bool AiBehaviour::lunging() const {
    auto* trigger = GetComponent<fw::AttackTrigger>();
    return lunging_ || (trigger && trigger->lunging());
}

fw::Sequence AiBehaviour::BitePause() {
    co_await fw::WaitSeconds{kBiteResume};
    lunging_ = false;
    if (fw::NavMeshAgent* nav = agent.Get()) nav->isStopped = false;
}

void AiBehaviour::OnLunge() {
    if (auto* voice = GetComponent<fw::AudioSource>()) voice->PlayOneShot(HitReaction::Clip(kGrowl, 0.4f));
}

void AiBehaviour::OnBiteLanded() {
    fw::Object* wolf = Player.Get();
    if (auto* victim = wolf ? wolf->GetComponent<HitReaction>() : nullptr) {
        auto* health = wolf->GetComponent<fw::WolfHealth>();
        // Hands over where the blow came from and whether the wolf still lives; a wolf without a
        // WolfHealth counts as living.
        victim->Struck(object().position(), !(health && health->dead()));
    }
}

void AiBehaviour::OnBiteMissed() {
    if (auto* self = GetComponent<HitReaction>()) self->Missed();
}

void AiBehaviour::DeathStep() {
    if (currentHealth > 0) return;
    fw::Log::Debug("Dead");
    CrossFade(DIE_ANIMATION);
    // A BitePause still waiting would otherwise wake later and release the agent, and the dead
    // animal would walk on.
    StopAllSequences();
    lunging_ = false;
    if (auto* trigger = GetComponent<fw::AttackTrigger>()) trigger->SetEnabled(false);
    if (fw::NavMeshAgent* nav = agent.Get()) nav->isStopped = true;
    // Ends Update and FixedStep too, so this step is not repeated and the watchdog cannot fade to
    // the idle clip once the death clip has finished.
    dead = true;
    if (auto* body = GetComponent<fw::Collider>()) body->SetEnabled(false);
}

// The watchdog only reports and settles a standing animal into its idle clip. It does not send a
// standing animal anywhere: it cannot tell a stuck animal from one standing on purpose (biting, the
// half second after a bite, a frame with two physics steps), and an animal without a path left
// already draws a new destination in the wander case.
void AiBehaviour::FixedStep() {
    if (dead) return;
    const fw::Vec3 here = object().position();
    // Compares positions one physics step apart: at 3 metres per second and a step of 0.02 seconds
    // the animal covers 0.06, well above the threshold of 0.01.
    if (fw::Distance(here, previousPosition) > movementThreshold) {
        fw::Log::Debug("Object is moving!");
    } else {
        fw::Log::Debug("Object is not moving!");
        fw::Animation* a = anim.Get();
        // Steps in only when no clip is playing, so an attack under way is not cut short.
        if (a && !a->IsPlaying()) a->CrossFade(IDLE_ANIMATION);
    }
    previousPosition = here;
}

// ------------------------------------------------------------------ damage and death

void AiBehaviour::GetDamage(float damageAmount) {
    currentHealth -= damageAmount;
    // With 100 health and 50 per bite, the first bite returns here and the second reaches 0 and
    // goes on. The clip, the agent and the collider are left to DeathStep in the next Update.
    if (currentHealth > 0) return;
    if (auto* sound = GetComponent<fw::AudioSource>()) sound->Play();
    engine().prefs().SetInt(PrefKeys::DeadAniamal(animalIndex), 1);
    fw::Log::Debug("Dead");
    if (auto* element = GetComponent<fw::NavigationElement>()) element->SetEnabled(false);
    if (fw::Slider* bar = HealthSlider.Get()) bar->object().SetActive(false);
    OpenEatZone();
    if (fw::Object* dust = footstepPartcle.Get()) dust->SetActive(false);
}

void AiBehaviour::OpenEatZone() {
    fw::Object* zone = eatZone.Get();
    if (!zone) return;
    // Set before the zone is switched on, so anything the zone does on being enabled already finds
    // the right index.
    if (auto* eat = zone->GetComponent<EatZone>()) eat->animalIndex = animalIndex;
    zone->SetActive(true);
}

// Killed before a revive and not eaten: everything the death did, without its sound or record.
void AiBehaviour::LieAsCarcass() {
    // DeathStep returns while any health is left, and Start has just filled it.
    currentHealth = 0;
    if (auto* element = GetComponent<fw::NavigationElement>()) element->SetEnabled(false);
    if (fw::Slider* bar = HealthSlider.Get()) bar->object().SetActive(false);
    if (fw::Object* dust = footstepPartcle.Get()) dust->SetActive(false);
    if (auto* trigger = GetComponent<fw::AttackTrigger>()) trigger->SetEnabled(false);
    OpenEatZone();
    // Called directly rather than left to Update, so the carcass is dead before its first frame
    // and never starts to wander.
    DeathStep();
}

// ------------------------------------------------------------------ navigation and clips

fw::Vec3 AiBehaviour::RandomDestination() {
    const fw::Vec3 here = object().position();
    // With a radius of 10 and the centre at (20, 0, 30), a draw of (0.5, 0, 0.5) gives (25, 0,
    // 35). Using the centre, not the present position, keeps the wandering from drifting away over
    // time.
    const fw::Vec3 target = RandomInsideUnitSphere(engine().random) * radius + center;
    fw::NavMesh* mesh = fw::NavMeshSurface::Current();
    if (!mesh) {
        fw::Log::Debug(object().name + ": no navigation mesh to wander on");
        // The animal has then already arrived, so the wander case asks again on a following frame.
        return here;
    }
    fw::NavHit hit;
    // Being on the mesh is not enough: the point may lie on a part cut off from the animal, so a
    // complete path is required as well.
    if (mesh->SamplePosition(target, radius, &hit) &&
        mesh->CalculatePath(here, hit.position, nullptr) == fw::NavPathStatus::Complete)
        return hit.position;
    fw::NavHit edge;
    if (mesh->FindClosestEdge(target, radius, &edge)) return edge.position;
    return here;  // nowhere to go: stay
}

void AiBehaviour::SetDestination(fw::Vec3 target) {
    if (fw::NavMeshAgent* nav = agent.Get()) nav->SetDestination(target);
}

void AiBehaviour::CrossFade(const std::string& clip) {
    if (fw::Animation* a = anim.Get()) a->CrossFade(clip);
}

void AiBehaviour::SetClipSpeed(const std::string& clip, float speed) {
    fw::Animation* a = anim.Get();
    // A missing clip is skipped, so an animal without a run or walk clip still moves.
    if (auto* state = a ? a->State(clip) : nullptr) state->speed = speed;
}
