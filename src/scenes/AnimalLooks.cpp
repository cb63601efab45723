/*
 * Gives animals their skinned models, gaits and effects, then leaves a beforePose hook on the
 * Animator that turns changes in game state into movement. DressPrey and DressWolf both start from
 * DressAnimal, which sets only the model and idle clip and is enough for a showroom. Each hook
 * keeps a private Watch with what it saw last time and compares it with the current state, so a
 * bite, a landing or a win is noticed as a difference between two calls. The hooks read health,
 * speed and panels but never write them, and reach their effects through handles checked on each
 * use.
 */
#include "scenes/AnimalLooks.h"

#include <memory>

#include "campaign/Wolves.h"
#include "content/MeshBuilder.h"
#include "content/QuadrupedClips.h"
#include "engine/Animation.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/ParticleEffect.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/WeatherEmitter.h"
#include "engine/world/TerrainSurface.h"
#include "hunt/NavigationElement.h"
#include "hunt/WolfHealth.h"
#include "hunt/WolfMovement.h"
#include "level/Gamemanager.h"
#include "scenes/SceneUi.h"
#include "wildlife/AiBehaviour.h"

namespace fw::scenes {

using namespace campaign;

namespace {

constexpr float kDustEvery = 0.22f;   // seconds between puffs of a running animal
constexpr float kWatchDistance = 15;  // metres within which an animal turns its head to the wolf

// Sets up an existing emitter in place and returns it, so prey can reuse its footstep effect while
// the wolf passes a newly added one.
ParticleEffect& Dust(ParticleEffect& e) {
    e.count = 6;
    e.color = {0.55f, 0.5f, 0.42f, 0.45f};
    e.lifetime = 0.9f;
    e.speed = 0.7f;
    e.size = 0.28f;
    e.spreadDeg = 75;
    e.gravity = 0.3f;
    e.extent = {0.3f, 0, 0.3f};  // from under the whole body, not one point
    e.growth = 2.5f;             // billows out as it fades
    return e;
}

ParticleEffect& BloodPuff(Object& parent, Vec3 at) {
    // Being a child of the animal, the puff moves and turns with it; `at` is in the animal's own
    // space.
    Object& o = parent.engine().CreateObject("BitePuff", &parent);
    o.localPosition = at;
    auto& e = o.AddComponent<ParticleEffect>();
    e.count = 14;
    e.color = {0.62f, 0.05f, 0.04f, 0.9f};
    e.lifetime = 0.45f;
    e.speed = 2.2f;
    e.size = 0.07f;
    e.spreadDeg = 180;
    e.gravity = 6;
    return e;
}

// A puff every kDustEvery seconds while the animal runs on the ground.
void DustWhileRunning(Animator& a, ParticleEffect* dust, float fromSpeed, double& next) {
    const double now = a.engine().time.time;
    // `next` belongs to the caller and stays put while the animal is slow, so a new run can puff
    // at once. After a puff at 10.00 s the next comes on the first call at or after 10.22 s.
    if (!dust || a.speed() < fromSpeed || now < next) return;
    if (dust->object().activeInHierarchy()) dust->Play();
    next = now + kDustEvery;
}

// From the die state's time when it plays (the fall goes on from where it is), else from the start.
float DeathTime(const Animator& a) {
    const auto* anim = a.GetComponent<Animation>();
    const auto* state = anim ? anim->State("die") : nullptr;
    const auto* r = a.GetComponent<SkinnedMeshRenderer>();
    const ClipData* clip = r && r->rig ? r->rig->Clip("die") : nullptr;
    // Halfway through a 1.2 s clip gives 0.6 s. The clamp keeps the result inside the clip, and a
    // missing state, rig or clip gives 0.
    return state && state->playing && clip ? Clamp01(state->normalizedTime()) * clip->length : 0;
}

constexpr float kSnowSettles = 20;  // seconds of snowfall for each stage of snow on a wolf's back

// The flinch that leans away from the side `from` stands on (none: the first).
const char* FlinchFrom(const Object& self, const Object* from) {
    if (!from) return "Hit";
    // Turning the offset into the animal's own axes makes the sign of x the side. For an unrotated
    // animal, an attacker 2 m towards negative x picks "Hit"; once the animal has turned 180
    // degrees about y, the same spot picks "HitMirrored".
    const Vec3 local = self.rotation().Inverse() * (from->position() - self.position());
    return local.x < 0 ? "Hit" : "HitMirrored";
}

// The living animal nearest `wolf`: the one that bit it.
const Object* NearestBiter(const Object& wolf) {
    // Stays null when no living animal with an AiBehaviour exists, which FlinchFrom accepts.
    const Object* nearest = nullptr;
    float best = INFINITY;
    for (const Animator* a : wolf.engine().registries.Of<Animator>()) {
        const auto* ai = a->GetComponent<AiBehaviour>();
        if (!ai || ai->dead) continue;
        const float d = Distance(a->object().position(), wolf.position());
        if (d < best) best = d, nearest = &a->object();
    }
    return nearest;
}

bool SnowFalls(const Engine& e) {
    for (const WeatherEmitter* w : e.registries.Of<WeatherEmitter>())
        if (w->kind == WeatherEmitter::Kind::Snow) return true;
    return false;
}

std::shared_ptr<const MeshData> GlowMesh() {
    // Built on the first call and shared by every carcass, so per-carcass colour belongs in the
    // renderer's tint, not in the mesh.
    static const auto mesh = std::make_shared<const MeshData>(
        content::FlatDisc(1.4f, 24, {1, 0.92f, 0.6f, 0.55f}, {1, 0.85f, 0.4f, 0}));
    return mesh;
}

}  // namespace

Animator::GroundHeight NavGround(const Object& near) {
    // The returned function outlives this call, so it holds a handle instead of the reference;
    // once the object is gone its height counts as 0.
    const ObjectHandle self = near.GetHandle();
    return [self](float x, float z) {
        const Object* o = self.Get();
        const float y = o ? o->position().y : 0;
        // The terrain where there is one: the mesh only approximates its heights.
        if (const Terrain* ground = TerrainSurface::Current()) return ground->HeightAt(x, z);
        NavMesh* mesh = NavMeshSurface::Current();
        Vec3 on;
        if (mesh && mesh->Project({x, y, z}, &on)) return on.y;
        return y;
    };
}

Animator& DressAnimal(Object& o, content::Species species) {
    const content::QuadrupedModel& model = content::ModelOf(species);
    auto& r = o.AddComponent<SkinnedMeshRenderer>();
    r.mesh = model.mesh;
    r.rig = model.rig;
    auto& a = o.AddComponent<Animator>();
    a.idleClip = "Idle";
    return a;
}

void DressPrey(Object& o, content::Species species) {
    Animator& a = DressAnimal(o, species);
    const content::QuadrupedDesign& design = content::DesignOf(species);
    a.ground = NavGround(o);
    a.yieldingClip = "Idle";
    // Used for both the Run gait and the dust, so the two begin at the same speed.
    const float runFrom = 3.5f;
    a.gaits = {{"Walk", 0.25f, design.motion.walkSpeed}, {"Run", runFrom, design.motion.runSpeed}};
    auto* ai = o.GetComponent<AiBehaviour>();
    // Everything below depends on the AiBehaviour, so it must be on the object before this call;
    // without it the animal gets only its model, ground and gaits.
    if (!ai) return;
    ParticleEffect* dust = nullptr;
    if (Object* steps = ai->footstepPartcle.Get())
        if (auto* e = steps->GetComponent<ParticleEffect>()) dust = &Dust(*e);
    // Mid-body height: legs of 0.8 and a body depth of 0.4 put the puff at 1.0.
    const float height = design.build.legLength + design.build.bodyDepth * 0.5f;
    ParticleEffect& puff = BloodPuff(o, {0, height, 0});
    if (Object* zone = ai->eatZone.Get()) {
        // Parented to the eat zone, so the glow is shown and hidden with it.
        Object& glow = o.engine().CreateObject("Glow", zone);
        glow.localPosition = {0, 0.03f, 0};
        auto& disc = glow.AddComponent<MeshRenderer>();
        disc.mesh = GlowMesh();
        disc.tint = {1, 1, 1, 0.7f};
        disc.castShadows = disc.receiveShadows = false;
        // The carcass stays on the minimap while its zone is open, that is until it is eaten.
        auto& marker = zone->AddComponent<NavigationElement>();
        marker.radar.icon = NamedSprite("icon_carcass_grey");
        marker.radar.iconColor = {0.85f, 0.85f, 0.85f, 1};
        marker.indicator.onScreenIcon = marker.indicator.offScreenIcon = marker.radar.icon;
        marker.indicator.iconColor = marker.radar.iconColor;
    }
    struct Watch {
        // Below zero means no reading yet, so the first look sets a baseline instead of counting
        // as a hit.
        float health = -1;
        double nextDust = 0;
    };
    Handle<ParticleEffect> puffHandle = puff.HandleTo<ParticleEffect>();
    Handle<ParticleEffect> dustHandle = dust ? dust->HandleTo<ParticleEffect>() : Handle<ParticleEffect>();
    a.beforePose = [w = Watch{}, puffHandle, dustHandle, runFrom](Animator& self) mutable {
        const auto* ai = self.GetComponent<AiBehaviour>();
        if (!ai) return;
        // Must be taken before `w.health` is overwritten below, or a carcass already dead at the
        // first look would play its fall.
        const bool firstLook = w.health < 0;
        if (w.health >= 0 && ai->currentHealth < w.health) {
            if (ParticleEffect* p = puffHandle.Get()) p->Play();
            // A killing bite still puffs but skips the flinch, leaving the body to the lying pose.
            if (!ai->dead) self.PlayOverlay(FlinchFrom(self.object(), ai->Player.Get()), 0.8f, 0.05f);
        }
        w.health = ai->currentHealth;
        // Dead already when first drawn (a carcass kept over a revive): lying from the start.
        if (ai->dead && !self.lying()) self.LieDown("die", firstLook ? 1e6f : DeathTime(self));
        if (!ai->dead && self.lying()) self.StandUp();
        if (!ai->dead) DustWhileRunning(self, dustHandle.Get(), runFrom, w.nextDust);
        // It keeps an eye on a wolf that comes near.
        const Object* wolf = ai->Player.Get();
        if (!ai->dead && wolf && Distance(wolf->position(), self.object().position()) < kWatchDistance)
            self.LookAt(wolf->position() + Vec3{0, 0.6f, 0});
        else
            self.LookAway();
    };
}

void DressWolf(Object& o, int wolfIndex) {
    const content::Species species = WolfOf(wolfIndex).species;
    Animator& a = DressAnimal(o, species);
    const content::QuadrupedDesign& design = content::DesignOf(species);
    auto* anim = o.GetComponent<Animation>();
    // Reuses the clip player if the wolf already has one; clips the rig lacks are skipped in the
    // loop below.
    if (!anim) anim = &o.AddComponent<Animation>();
    for (const char* clip : {"Idle", "Walk", "Run", "Jump", "Bite"})
        if (const ClipData* c = content::ModelOf(species).rig->Clip(clip))
            anim->AddClip(c->name, c->length, c->loop);
    a.ground = NavGround(o);
    a.gaits = {{"Walk", 0.25f, design.motion.walkSpeed}, {"Run", 3, design.motion.runSpeed}};
    Object& dustAt = o.engine().CreateObject("Dust", &o);
    ParticleEffect& dust = Dust(dustAt.AddComponent<ParticleEffect>());
    ParticleEffect& puff = BloodPuff(o, {0, design.build.legLength + design.build.bodyDepth * 0.5f, 0});
    struct Watch {
        float health = -1;
        // Starts true so that a wolf first seen on the ground does not puff as if it had landed.
        bool grounded = true;
        bool howled = false;
        double eatUntil = -1;
        double nextDust = 0;
        double lastLook = -1;
        float snowed = 0;  // seconds of snowfall seen
        int snowStage = 0;
    };
    a.beforePose = [w = Watch{}, dust = dust.HandleTo<ParticleEffect>(),
                    puff = puff.HandleTo<ParticleEffect>(), species](Animator& self) mutable {
        const double now = self.engine().time.time;
        // Snow settles on its back, a little more every kSnowSettles seconds it falls.
        if (w.lastLook >= 0 && SnowFalls(self.engine())) w.snowed += static_cast<float>(now - w.lastLook);
        // Snowfall is counted by the time between calls, not by frames, so the build-up does not
        // depend on the frame rate.
        w.lastLook = now;
        // 45 s of snow gives 45 / 20 = 2.25, so stage 2, up to the cap of kSnowStages. The total
        // is not reduced when snow stops, so the coat stays.
        const int stage = std::min(content::kSnowStages, static_cast<int>(w.snowed / kSnowSettles));
        if (stage != w.snowStage)
            if (auto* r = self.GetComponent<SkinnedMeshRenderer>()) {
                r->mesh = content::SnowCoatOf(species, stage);
                // Recorded only once the mesh is swapped, so without a renderer the change is
                // tried again next time.
                w.snowStage = stage;
            }
        if (const auto* health = self.GetComponent<WolfHealth>()) {
            if (w.health >= 0 && health->health() < w.health) {
                if (ParticleEffect* p = puff.Get()) p->Play();
                if (!health->dead())
                    self.PlayOverlay(FlinchFrom(self.object(), NearestBiter(self.object())), 0.8f, 0.05f);
            }
            w.health = health->health();
            if (health->dead() && !self.lying()) self.LieDown("die");
            if (!health->dead() && self.lying()) self.StandUp();
        }
        if (const auto* move = self.GetComponent<WolfMovement>()) {
            // Airborne at the last look and grounded now is a landing, which puffs outside the
            // running dust's timer.
            if (move->grounded() && !w.grounded)
                if (ParticleEffect* d = dust.Get()) d->Play();
            w.grounded = move->grounded();
            // Dust starts at 4 while the Run gait starts at 3, so a slow run raises none.
            if (w.grounded) DustWhileRunning(self, dust.Get(), 4, w.nextDust);
        }
        const Gamemanager* gm = Gamemanager::instance.Get();
        // Each call that hears the eating sound pushes the end on, bridging short gaits between
        // sounds: last heard at 30.0 s, the wolf eats until 31.6 s.
        if (gm && gm->eatsound && gm->eatsound->isPlaying()) w.eatUntil = now + 1.6;
        if (now < w.eatUntil && !self.OverlayPlaying("Eat")) self.PlayOverlay("Eat", 1, 0.25f);
        if (now >= w.eatUntil && self.OverlayPlaying("Eat")) self.StopOverlay("Eat", 0.3f);
        const bool won = gm && gm->gameCompletepanel && gm->gameCompletepanel->activeInHierarchy();
        if (won && !w.howled) self.PlayOverlay("Howl", 1, 0.3f);
        // Following the panel makes the wolf howl once per opening, and again if it closes and
        // reopens.
        w.howled = won;
    };
}

}  // namespace fw::scenes
