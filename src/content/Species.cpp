/*
 * Holds the table of nine animal designs and turns each into a shared model when it is first asked
 * for. MakeSpecs fills the table, Specs keeps the one copy, DesignOf reads a slot of it and
 * ModelOf builds from that slot and stores the result. The table slots, the locks and the stored
 * models are all indexed by the numeric value of Species, so the four must stay in step. The
 * references handed out point into statics that are not changed once filled, so callers may keep
 * them during the run.
 */
#include "content/Species.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <optional>

namespace fw::content {
namespace {

// A wolf of the standard build with its coat; the builds below vary it.
QuadrupedDesign Wolf(const char* name, Color coat, Color belly, Color accent) {
    // Whatever is not set here stays as QuadrupedDesign starts it, the whole build included; the
    // Grey Wolf, which changes nothing afterwards, is therefore the plain default build.
    QuadrupedDesign s;
    s.name = name;
    s.wolf = true;
    s.palette.coat = coat;
    s.palette.belly = belly;
    s.palette.accent = accent;
    // Legs are the coat at 85 % brightness with full alpha: a coat red of 0.62 gives 0.527.
    // Changing a coat therefore changes its legs too.
    s.palette.legs = {coat.r * 0.85f, coat.g * 0.85f, coat.b * 0.85f, 1};
    // The six wolves share this motion, since the variations in MakeSpecs touch only their build.
    s.motion = {1.3f, 6.5f, false, QuadrupedMotion::Attack::Lunge};
    return s;
}

// Slot numbers are the Species values written as plain integers: 0 to 5 the wolves, then 6 Deer, 7
// Boar, 8 Bear. Reordering the enum without moving the slots would give an animal another one's
// body.
std::array<QuadrupedDesign, kSpeciesCount> MakeSpecs() {
    std::array<QuadrupedDesign, kSpeciesCount> all;
    all[0] = Wolf("Grey Wolf", {0.55f, 0.55f, 0.58f, 1}, {0.82f, 0.8f, 0.76f, 1}, {0.3f, 0.3f, 0.32f, 1});

    // Assigning the result of Wolf replaces the whole slot, so the build changes have to come
    // after it; placed before, they would be overwritten.
    all[1] = Wolf("Timber Wolf", {0.62f, 0.5f, 0.38f, 1}, {0.85f, 0.78f, 0.66f, 1}, {0.28f, 0.22f, 0.17f, 1});
    all[1].build.legLength = 0.68f;
    all[1].build.bodyLength = 1.08f;
    all[1].build.bodyDepth = 0.36f;

    all[2] = Wolf("Arctic Wolf", {0.85f, 0.85f, 0.88f, 1}, {0.95f, 0.95f, 0.96f, 1}, {0.7f, 0.72f, 0.76f, 1});
    all[2].build.bodyDepth = 0.4f;
    all[2].build.bodyWidth = 0.33f;
    all[2].build.legLength = 0.58f;
    all[2].build.earSize = 0.09f;
    all[2].build.tailThickness = 0.08f;
    all[2].build.neckThickness = 0.13f;

    all[3] = Wolf("Red Wolf", {0.62f, 0.38f, 0.24f, 1}, {0.86f, 0.74f, 0.6f, 1}, {0.25f, 0.15f, 0.1f, 1});
    all[3].build.legLength = 0.66f;
    all[3].build.bodyDepth = 0.3f;
    all[3].build.bodyWidth = 0.25f;
    all[3].build.earSize = 0.11f;
    all[3].build.legThickness = 0.048f;

    all[4] = Wolf("Shadow Wolf", {0.3f, 0.3f, 0.34f, 1}, {0.45f, 0.45f, 0.5f, 1}, {0.16f, 0.16f, 0.2f, 1});
    all[4].build.bodyLength = 1.12f;
    all[4].build.legLength = 0.66f;
    all[4].build.headLength = 0.29f;
    all[4].build.snout = 0.56f;

    all[5] = Wolf("Alpha Wolf", {0.16f, 0.16f, 0.18f, 1}, {0.34f, 0.32f, 0.32f, 1}, {0.07f, 0.07f, 0.08f, 1});
    all[5].build.legLength = 0.72f;
    all[5].build.bodyLength = 1.15f;
    all[5].build.bodyDepth = 0.42f;
    all[5].build.bodyWidth = 0.34f;
    all[5].build.neckThickness = 0.15f;
    all[5].build.headSize = 0.19f;
    all[5].build.hump = 0.03f;

    // The three hunted kinds do not go through Wolf, so their wolf flag keeps its default and they
    // have to supply a full palette and motion themselves.
    QuadrupedDesign& deer = all[6];
    deer.name = "Deer";
    // This replaces the entire build. A field added to the build later and not named here takes
    // its default, and the names must keep the order in which the struct declares them, or the
    // code does not compile.
    deer.build = {.legLength = 0.85f,
                  .bodyLength = 1.0f,
                  .bodyDepth = 0.42f,
                  .bodyWidth = 0.3f,
                  .hipScale = 0.9f,
                  .hump = 0,
                  .neckLength = 0.48f,
                  .neckRaiseDeg = 55,
                  .neckThickness = 0.09f,
                  .headLength = 0.32f,
                  .headSize = 0.14f,
                  .snout = 0.55f,
                  .earSize = 0.14f,
                  .roundEars = false,
                  .tailLength = 0.14f,
                  .tailThickness = 0.05f,
                  .tailDroopDeg = 25,
                  .legThickness = 0.038f,
                  .antlers = 0.42f,
                  .tusks = 0};
    // The six colours are matched by position, so they depend on the order of the palette's
    // fields.
    deer.palette = {{0.72f, 0.52f, 0.3f, 1},  {0.92f, 0.86f, 0.74f, 1}, {0.5f, 0.36f, 0.22f, 1},
                    {0.38f, 0.25f, 0.14f, 1}, {0.1f, 0.08f, 0.07f, 1},  {0.86f, 0.8f, 0.66f, 1}};
    deer.motion = {1.8f, 5.5f, false, QuadrupedMotion::Attack::Gore};

    QuadrupedDesign& boar = all[7];
    boar.name = "Boar";
    boar.build = {.legLength = 0.36f,
                  .bodyLength = 0.9f,
                  .bodyDepth = 0.52f,
                  .bodyWidth = 0.42f,
                  .hipScale = 0.75f,
                  .hump = 0.07f,
                  .neckLength = 0.12f,
                  .neckRaiseDeg = 0,
                  .neckThickness = 0.17f,
                  .headLength = 0.42f,
                  .headSize = 0.24f,
                  .snout = 0.6f,
                  .earSize = 0.1f,
                  .roundEars = false,
                  .tailLength = 0.22f,
                  .tailThickness = 0.025f,
                  .tailDroopDeg = 70,
                  .legThickness = 0.06f,
                  .antlers = 0,
                  .tusks = 0.11f};
    boar.palette = {{0.32f, 0.24f, 0.18f, 1}, {0.42f, 0.34f, 0.27f, 1}, {0.2f, 0.15f, 0.12f, 1},
                    {0.16f, 0.11f, 0.08f, 1}, {0.5f, 0.35f, 0.33f, 1},  {0.93f, 0.9f, 0.8f, 1}};
    boar.motion = {1.5f, 4, true, QuadrupedMotion::Attack::Gore};

    QuadrupedDesign& bear = all[8];
    bear.name = "Bear";
    bear.build = {.legLength = 0.6f,
                  .bodyLength = 1.2f,
                  .bodyDepth = 0.72f,
                  .bodyWidth = 0.62f,
                  .hipScale = 0.9f,
                  .hump = 0.12f,
                  .neckLength = 0.25f,
                  .neckRaiseDeg = 12,
                  .neckThickness = 0.22f,
                  .headLength = 0.42f,
                  .headSize = 0.32f,
                  .snout = 0.4f,
                  .earSize = 0.1f,
                  .roundEars = true,
                  .tailLength = 0.1f,
                  .tailThickness = 0.06f,
                  .tailDroopDeg = 40,
                  .legThickness = 0.13f,
                  .antlers = 0,
                  .tusks = 0};
    bear.palette = {{0.34f, 0.23f, 0.14f, 1}, {0.4f, 0.29f, 0.19f, 1},  {0.24f, 0.16f, 0.1f, 1},
                    {0.22f, 0.14f, 0.08f, 1}, {0.06f, 0.05f, 0.05f, 1}, {0.8f, 0.75f, 0.65f, 1}};
    bear.motion = {1.4f, 5, false, QuadrupedMotion::Attack::Rear};
    return all;
}

const std::array<QuadrupedDesign, kSpeciesCount>& Specs() {
    // Initialising a local static is thread-safe, so threads that arrive together wait for a
    // single run of MakeSpecs.
    static const std::array<QuadrupedDesign, kSpeciesCount> specs = MakeSpecs();
    return specs;
}

}  // namespace

// The cast is not range-checked: species has to be one of the named enumerators.
const QuadrupedDesign& DesignOf(Species species) { return Specs()[static_cast<std::size_t>(species)]; }

const QuadrupedModel& ModelOf(Species species) {
    // A lock per species: a warm-up thread building one does not hold up a scene taking another.
    static std::array<std::mutex, kSpeciesCount> locks;
    // An empty optional means not built yet. Once filled, a slot is never reset or reassigned,
    // which keeps the returned reference valid after the lock is released.
    static std::array<std::optional<QuadrupedModel>, kSpeciesCount> models;
    // Taken before the slot is looked at and held through the build, so a second caller for the
    // same species waits and then finds the finished model instead of building it again.
    const std::lock_guard<std::mutex> hold(locks[static_cast<std::size_t>(species)]);
    auto& model = models[static_cast<std::size_t>(species)];
    // If the build throws, the slot stays empty and the next call tries again.
    if (!model) model = BuildQuadruped(DesignOf(species));
    return *model;
}

// Relies on the wolves being the first kWolfSpecies enumerators. An index of -3 gives GreyWolf and
// 7 gives AlphaWolf, never one of the hunted kinds.
Species WolfSpecies(int index) { return static_cast<Species>(std::clamp(index, 0, kWolfSpecies - 1)); }

}  // namespace fw::content
