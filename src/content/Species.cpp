/*
 * Holds the look, proportions and movement of each animal, and turns them into meshes on demand.
 * The design table is filled in one go on first use; a model is built from its design, and a snowy
 * coat from the model's mesh. Results are kept for the rest of the run, so a later call returns
 * what an earlier one made. The numeric value of a Species is the index into the designs, models,
 * coats and locks alike, so the order of the enum and the order of the table must change together.
 * Models and coats are made under a lock per species, which lets several threads ask at once.
 */
#include "content/Species.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <optional>

#include "content/ContentMath.h"

namespace fw::content {
namespace {

// A wolf of the standard build with its coat; the builds below vary it.
QuadrupedDesign Wolf(const char* name, Color coat, Color belly, Color accent) {
    // Fields not set here keep the defaults of QuadrupedDesign, so a change to those defaults
    // reaches the wolves that don't override them.
    QuadrupedDesign s;
    s.name = name;
    s.wolf = true;
    s.palette.coat = coat;
    s.palette.belly = belly;
    s.palette.accent = accent;
    // The face starts in the belly colour; a wolf that wants another sets it after this call, as
    // the timber wolf does.
    s.palette.face = belly;
    // Reads the default inner colour before overwriting it, so this must stay the first write to
    // that field.
    s.palette.inner = Mix(coat, s.palette.inner, 0.55f);  // a dark wolf's ears are dark inside too
    // Legs are the coat at 85% brightness, so a coat channel of 0.6 gives 0.51. Alpha is set to 1
    // rather than scaled, which would make the legs translucent.
    s.palette.legs = {coat.r * 0.85f, coat.g * 0.85f, coat.b * 0.85f, 1};
    s.motion = {1.3f, 6.5f, false, QuadrupedMotion::Attack::Lunge};
    return s;
}

// Each slot must match the enum value of the same number: slot 6 is Species::Deer, for example.
// The compiler does not check this, so a new animal needs its enumerator, its slot and the counts
// in the header changed together. Each block binds a reference to its slot, so the writes land in
// the array itself.
std::array<QuadrupedDesign, kSpeciesCount> MakeSpecs() {
    std::array<QuadrupedDesign, kSpeciesCount> all;
    // Each wolf differs at a glance: height and length, head, ears, ruff, tail and coat pattern.
    QuadrupedDesign& grey = all[0] =
        Wolf("Grey Wolf", {0.55f, 0.55f, 0.58f, 1}, {0.84f, 0.82f, 0.78f, 1}, {0.26f, 0.26f, 0.28f, 1});
    grey.build.ruff = 0.55f;
    grey.build.tailBush = 1.5f;
    grey.build.tufts = 0.05f;
    grey.palette.saddle = 0.6f;
    grey.palette.mask = 0.65f;

    QuadrupedDesign& timber = all[1] =
        Wolf("Timber Wolf", {0.62f, 0.5f, 0.38f, 1}, {0.88f, 0.8f, 0.66f, 1}, {0.2f, 0.16f, 0.12f, 1});
    timber.build.legLength = 0.7f;
    timber.build.bodyLength = 1.08f;
    timber.build.headLength = 0.34f;
    timber.build.earSize = 0.135f;
    timber.build.ruff = 0.4f;
    timber.build.tailBush = 1.4f;
    timber.build.tailLength = 0.5f;
    timber.palette.saddle = 0.8f;
    timber.palette.mask = 0.55f;
    timber.palette.face = {0.9f, 0.84f, 0.72f, 1};

    // Stocky and shaggy: short legs, a deep chest, small ears, a short muzzle, a great ruff and brush.
    QuadrupedDesign& arctic = all[2] =
        Wolf("Arctic Wolf", {0.88f, 0.88f, 0.9f, 1}, {0.97f, 0.97f, 0.97f, 1}, {0.72f, 0.74f, 0.78f, 1});
    arctic.build.legLength = 0.56f;
    arctic.build.bodyDepth = 0.42f;
    arctic.build.bodyWidth = 0.34f;
    arctic.build.earSize = 0.085f;
    arctic.build.snout = 0.42f;
    arctic.build.muzzle = 1.15f;
    arctic.build.neckThickness = 0.13f;
    arctic.build.tailThickness = 0.075f;
    arctic.build.ruff = 0.95f;
    arctic.build.tailBush = 1.7f;
    arctic.build.tufts = 0.08f;
    arctic.palette.saddle = 0.25f;
    // Replaces the tint that Wolf mixed from the coat, which for a coat this pale would come out
    // differently from the pink set here.
    arctic.palette.inner = {0.8f, 0.66f, 0.64f, 1};

    // Lean and leggy, with big ears, a narrow long muzzle and a thin tail.
    QuadrupedDesign& red = all[3] =
        Wolf("Red Wolf", {0.64f, 0.38f, 0.22f, 1}, {0.9f, 0.78f, 0.62f, 1}, {0.22f, 0.13f, 0.09f, 1});
    red.build.legLength = 0.7f;
    red.build.bodyDepth = 0.3f;
    red.build.bodyWidth = 0.24f;
    red.build.earSize = 0.15f;
    red.build.snout = 0.58f;
    red.build.muzzle = 0.82f;
    red.build.headSize = 0.155f;
    red.build.legThickness = 0.046f;
    red.build.ruff = 0.15f;
    red.build.tailBush = 1.15f;
    red.palette.saddle = 0.45f;
    red.palette.mask = 0.8f;
    red.palette.face = {0.93f, 0.86f, 0.74f, 1};

    // Long and low, a long narrow head, a long tail: dark, its face paler.
    QuadrupedDesign& shadow = all[4] =
        Wolf("Shadow Wolf", {0.3f, 0.3f, 0.34f, 1}, {0.46f, 0.46f, 0.5f, 1}, {0.12f, 0.12f, 0.15f, 1});
    shadow.build.bodyLength = 1.14f;
    shadow.build.legLength = 0.6f;
    shadow.build.bodyDepth = 0.33f;
    shadow.build.headLength = 0.33f;
    shadow.build.snout = 0.58f;
    shadow.build.muzzle = 0.9f;
    shadow.build.earSize = 0.11f;
    shadow.build.ruff = 0.35f;
    shadow.build.tailLength = 0.58f;
    shadow.build.tailBush = 1.3f;
    shadow.build.tailDroopDeg = 55;
    shadow.palette.saddle = 0.7f;
    shadow.palette.mask = 0.4f;
    shadow.palette.face = {0.6f, 0.6f, 0.64f, 1};

    // The biggest: tall, heavy, broad-headed, with a mane of a ruff and a silver muzzle.
    QuadrupedDesign& alpha = all[5] =
        Wolf("Alpha Wolf", {0.16f, 0.16f, 0.18f, 1}, {0.36f, 0.34f, 0.34f, 1}, {0.06f, 0.06f, 0.07f, 1});
    alpha.build.legLength = 0.74f;
    alpha.build.bodyLength = 1.15f;
    alpha.build.bodyDepth = 0.44f;
    alpha.build.bodyWidth = 0.35f;
    alpha.build.neckThickness = 0.15f;
    alpha.build.headSize = 0.2f;
    alpha.build.headLength = 0.33f;
    alpha.build.muzzle = 1.2f;
    alpha.build.hump = 0.04f;
    alpha.build.ruff = 1.1f;
    alpha.build.tailBush = 1.6f;
    alpha.build.tufts = 0.08f;
    alpha.build.legThickness = 0.062f;
    alpha.palette.saddle = 0.5f;
    alpha.palette.mask = 0.5f;
    alpha.palette.face = {0.55f, 0.55f, 0.57f, 1};
    // The other wolves keep the default eye colour.
    alpha.palette.eye = {0.75f, 0.55f, 0.12f, 1};

    // The hunted kinds don't start from Wolf, so nothing set there, such as the wolf flag, applies
    // to them; they begin from the plain defaults.
    QuadrupedDesign& deer = all[6];
    deer.name = "Deer";
    // Assigns the whole build at once: a field left out, such as the ruff, takes its default. The
    // designators must follow the order in which the struct declares its members, or the code does
    // not compile.
    deer.build = {.legLength = 0.85f,
                  .bodyLength = 1.0f,
                  .bodyDepth = 0.42f,
                  .bodyWidth = 0.3f,
                  .hipScale = 0.9f,
                  .hump = 0,
                  .neckLength = 0.48f,
                  .neckRaiseDeg = 55,
                  .neckThickness = 0.09f,
                  .headLength = 0.34f,
                  .headSize = 0.16f,
                  .snout = 0.55f,
                  .earSize = 0.14f,
                  .roundEars = false,
                  .tailLength = 0.14f,
                  .tailThickness = 0.05f,
                  .tailDroopDeg = 25,
                  .legThickness = 0.038f,
                  .antlers = 0.42f,
                  .tusks = 0,
                  .muzzle = 0.95f,
                  .hooves = true};
    // These colours are matched by position to the palette's first members, so reordering that
    // struct would silently recolour the animal. The assignment replaces the whole palette and
    // must come before the named tweaks below, which it would otherwise reset.
    deer.palette = {{0.72f, 0.52f, 0.3f, 1},  {0.92f, 0.86f, 0.74f, 1}, {0.5f, 0.36f, 0.22f, 1},
                    {0.38f, 0.25f, 0.14f, 1}, {0.1f, 0.08f, 0.07f, 1},  {0.86f, 0.8f, 0.66f, 1}};
    deer.palette.saddle = 0.4f;
    deer.palette.mask = 0.7f;
    deer.palette.face = {0.9f, 0.86f, 0.78f, 1};
    deer.palette.inner = {0.85f, 0.72f, 0.62f, 1};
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
                  .tusks = 0.11f,
                  .muzzle = 1.15f,
                  .tufts = 0.05f,
                  .bristles = 0.09f,
                  .hooves = true};
    boar.palette = {{0.32f, 0.24f, 0.18f, 1}, {0.42f, 0.34f, 0.27f, 1}, {0.2f, 0.15f, 0.12f, 1},
                    {0.16f, 0.11f, 0.08f, 1}, {0.5f, 0.35f, 0.33f, 1},  {0.93f, 0.9f, 0.8f, 1}};
    boar.palette.saddle = 0.5f;
    boar.palette.inner = {0.45f, 0.32f, 0.3f, 1};
    boar.motion = {1.5f, 4, true, QuadrupedMotion::Attack::Gore};

    QuadrupedDesign& bear = all[8];
    bear.name = "Bear";
    bear.build = {.legLength = 0.6f,
                  .bodyLength = 1.2f,
                  .bodyDepth = 0.72f,
                  .bodyWidth = 0.62f,
                  .hipScale = 0.9f,
                  .hump = 0.16f,
                  .neckLength = 0.25f,
                  .neckRaiseDeg = 12,
                  .neckThickness = 0.22f,
                  .headLength = 0.42f,
                  .headSize = 0.34f,
                  .snout = 0.38f,
                  .earSize = 0.1f,
                  .roundEars = true,
                  .tailLength = 0.1f,
                  .tailThickness = 0.06f,
                  .tailDroopDeg = 40,
                  .legThickness = 0.13f,
                  .antlers = 0,
                  .tusks = 0,
                  .muzzle = 1.3f,
                  .tufts = 0.07f};
    bear.palette = {{0.34f, 0.23f, 0.14f, 1}, {0.4f, 0.29f, 0.19f, 1},  {0.24f, 0.16f, 0.1f, 1},
                    {0.22f, 0.14f, 0.08f, 1}, {0.06f, 0.05f, 0.05f, 1}, {0.8f, 0.75f, 0.65f, 1}};
    bear.palette.saddle = 0.25f;
    bear.palette.mask = 0.45f;
    bear.palette.face = {0.55f, 0.42f, 0.28f, 1};
    bear.palette.inner = {0.3f, 0.22f, 0.15f, 1};
    bear.motion = {1.4f, 5, false, QuadrupedMotion::Attack::Rear};
    return all;
}

// The function-local static is initialised once, on the first call, and the language makes other
// threads wait until that is done. The table is const afterwards, so reading it needs no lock.
const std::array<QuadrupedDesign, kSpeciesCount>& Specs() {
    static const std::array<QuadrupedDesign, kSpeciesCount> specs = MakeSpecs();
    return specs;
}

}  // namespace

// The species must be one of the named values, since the index is not checked. The reference stays
// valid for the rest of the run.
const QuadrupedDesign& DesignOf(Species species) { return Specs()[static_cast<std::size_t>(species)]; }

const QuadrupedModel& ModelOf(Species species) {
    // A lock per species: a warm-up thread building one does not hold up a scene taking another.
    static std::array<std::mutex, kSpeciesCount> locks;
    // An empty optional marks a species that has not been built yet.
    static std::array<std::optional<QuadrupedModel>, kSpeciesCount> models;
    // Held through the build, so a second caller for the same species waits and then finds the
    // model ready instead of building it again.
    const std::lock_guard<std::mutex> hold(locks[static_cast<std::size_t>(species)]);
    auto& model = models[static_cast<std::size_t>(species)];
    // If the build throws, the slot stays empty and the next call tries again.
    if (!model) model = BuildQuadruped(DesignOf(species));
    // The reference outlives the lock. That works because a filled slot is not assigned again, so
    // callers may read the model without locking.
    return *model;
}

// Coats are made lazily, one per species and stage, from the mesh that ModelOf keeps.
MeshPtr SnowCoatOf(Species species, int stage) {
    // Out-of-range stages are pulled in: -2 becomes 0 and 7 becomes 3.
    stage = std::clamp(stage, 0, kSnowStages);
    // No snow means the model's own mesh, shared rather than copied, and it needs no slot in the
    // table below.
    if (stage == 0) return ModelOf(species).mesh;
    // Separate from the locks in ModelOf, which is called below while one of these is held. A
    // std::mutex can't be locked twice by one thread, so sharing them would deadlock. The order is
    // coat lock, then model lock; ModelOf must not call back into this function.
    static std::array<std::mutex, kSpeciesCount> locks;
    static std::array<std::array<MeshPtr, kSnowStages>, kSpeciesCount> coats;
    const auto s = static_cast<std::size_t>(species);
    const std::lock_guard<std::mutex> hold(locks[s]);
    // Stage 0 has already returned, so stage 1 uses slot 0 and stage 3 uses slot 2. The snow
    // amount grows by 0.18 a stage: 0.18, 0.36, 0.54.
    MeshPtr& coat = coats[s][static_cast<std::size_t>(stage - 1)];
    // The back first, then the flanks' upper faces.
    if (!coat)
        coat =
            std::make_shared<MeshData>(SnowOnBack(*ModelOf(species).mesh, 0.18f * static_cast<float>(stage)));
    return coat;
}

// Relies on the wolves coming first in the enum: -1 gives GreyWolf and 9 gives AlphaWolf, so no
// index can reach the hunted kinds.
Species WolfSpecies(int index) { return static_cast<Species>(std::clamp(index, 0, kWolfSpecies - 1)); }

}  // namespace fw::content
