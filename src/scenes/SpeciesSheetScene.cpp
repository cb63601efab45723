/*
 * Sets up the scenes that show the animals for still pictures. A name from either list becomes a
 * scene name, and the matching builder receives the bare name and reads from it what to show. Both
 * builders share one helper for camera, light, ground and title and another for placing a dressed
 * animal. The clip scene poses its animals by the engine's frame count, so a picture depends on
 * the frame reached and not on elapsed time.
 */
#include "scenes/SpeciesSheetScene.h"

#include <algorithm>
#include <cmath>

#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Text.h"
#include "scenes/AnimalLooks.h"
#include "scenes/Looks.h"
#include "scenes/SceneUi.h"

namespace fw::scenes {
namespace {

void Stage(Engine& e, Vec3 eyeAt, Vec3 lookAt, float fov, const std::string& title) {
    Object& eye = e.CreateObject("MainCamera");
    eye.tag = "MainCamera";
    eye.AddComponent<Camera>().fieldOfViewDeg = fov;
    eye.localPosition = eyeAt;
    eye.LookAt(lookAt);
    Object& sun = e.CreateObject("Sun");
    sun.AddComponent<Environment>();
    sun.localRotation = Quat::Euler(50, 30, 0);
    AddShape(e.CreateObject("Ground"), ShapeRenderer::Kind::Plane, {80, 0, 80}, {0.4f, 0.5f, 0.34f, 1});
    auto& text = Pin(MakeText(e, "Title", nullptr, title), kTop, {0, -12}, {600, 44});
    text.fontSize = 30;
}

// Heading 0 looks along +z, away from the cameras used here; 180 faces them and -90 points to the
// picture's left.
Object& Animal(Engine& e, content::Species species, Vec3 at, float headingDeg) {
    Object& o = e.CreateObject(content::DesignOf(species).name);
    o.SetPosition(at);
    o.SetRotation(Quat::AngleAxis(headingDeg, {0, 1, 0}));
    DressAnimal(o, species);
    return o;
}

}  // namespace

// Each string serves as scene name, title and key into the rigs' clips, so a changed spelling
// affects all three.
const std::vector<std::string>& SheetClips() {
    static const std::vector<std::string> clips = {"Idle", "Walk",        "Run", "Look", "Attack", "Bite",
                                                   "Hit",  "HitMirrored", "die", "Jump", "Eat",    "Howl"};
    return clips;
}

// The view builder parses these strings: the first word picks the angle, the ending picks the
// group or, for faces, the page digit.
const std::vector<std::string>& SheetViews() {
    static const std::vector<std::string> views = {"side wolves", "front wolves", "behind wolves",
                                                   "faces 1",     "side prey",    "front prey",
                                                   "behind prey", "faces 2",      "faces 3"};
    return views;
}

// Clips and views share this prefix, so no view may have the name of a clip.
std::string SheetSceneName(const std::string& clip) { return "Species " + clip; }

void BuildSpeciesSheetScene(Engine& e, const std::string& clip) {
    Stage(e, {0, 4.6f, -9.4f}, {0, 0.4f, 0.6f}, 36, clip);
    for (int s = 0; s < content::kSpeciesCount; ++s) {
        const auto species = static_cast<content::Species>(s);
        // Side on to the camera, heads to the left; the prey in front, a little closer together.
        const float across = s / 3 == 2 ? 2.9f : 3.0f;
        // Rows run from back to front: s = 7 is column 1 of row 2, so it stands at x = 0, z = -3,
        // nearest the camera.
        Object& o = Animal(
            e, species, {(static_cast<float>(s % 3) - 1) * across, 0, (1 - static_cast<float>(s / 3)) * 3.0f},
            -90);
        Animator& a = *o.GetComponent<Animator>();
        const ClipData* held = content::ModelOf(species).rig->Clip(clip);
        if (!held) continue;
        auto& anim = o.AddComponent<Animation>();
        // Speed 0 stops the clip's own clock; the hook below is what moves its phase.
        anim.AddClip(clip, held->length, false).speed = 0;
        anim.Play(clip);
        // The start frame is captured while the scene is built. With 60 sheet frames, 30 frames
        // later the phase is 0.5, and from frame 60 on it stays at 0.999, just short of the end.
        a.beforePose = [clip, start = e.time.frameCount](Animator& self) {
            auto* state = self.GetComponent<Animation>()->State(clip);
            const float phase = static_cast<float>(self.engine().time.frameCount - start) / kSheetFrames;
            if (state) state->SetNormalizedTime(std::min(phase, 0.999f));
        };
    }
}

void BuildSpeciesViewScene(Engine& e, const std::string& view) {
    std::vector<content::Species> group;
    if (view.starts_with("faces")) {
        // Three at a time, three-quarters from the front, framed on their heads.
        const int first = 3 * (std::clamp(view.back() - '1', 0, 2));
        // "faces 2" gives first = 3 and so species 3, 4 and 5. The clamp keeps first at 0, 3 or 6,
        // which relies on the enum having nine species.
        for (int s = first; s < first + 3; ++s) group.push_back(static_cast<content::Species>(s));
        // The first species decides the framing for all three, so a group must not mix wolves and
        // prey.
        const bool prey = first >= content::kWolfSpecies;
        Stage(e, {0, prey ? 1.6f : 1.05f, prey ? -5.4f : -3.6f}, {0, prey ? 1.05f : 0.75f, 0}, 30, "Faces");
        constexpr float kHeading = 200;
        const Vec3 ahead = Quat::AngleAxis(kHeading, {0, 1, 0}) * Vec3{0, 0, 1};
        for (std::size_t i = 0; i < group.size(); ++i) {
            // Placed so that the heads, not the bodies, stand evenly across the picture.
            const content::QuadrupedBuild& b = content::DesignOf(group[i]).build;
            // Estimated reach from the body's origin to the head; the animal is set back by this
            // much along its heading, which brings the head to `at`.
            const float head = b.bodyLength * 0.5f + b.neckLength * 0.6f + b.headLength * 0.4f;
            const Vec3 at{(static_cast<float>(i) - 1) * (prey ? 2.0f : 1.3f), 0, 0};
            Animal(e, group[i], at - ahead * head, kHeading);
        }
        return;
    }
    const bool wolves = view.ends_with("wolves");
    for (int s = 0; s < content::kSpeciesCount; ++s)
        if (content::DesignOf(static_cast<content::Species>(s)).wolf == wolves)
            group.push_back(static_cast<content::Species>(s));
    const bool side = view.starts_with("side");
    const float heading = side ? -90.0f : view.starts_with("front") ? 180.0f : 0.0f;
    // Rows of three side on (the back rows higher in the picture), one row face on; the camera back along
    // -z far enough for a row to fit the picture's width.
    const std::size_t perRow = side ? 3 : group.size();
    const float spacing = side ? (wolves ? 1.75f : 2.6f) : (wolves ? 0.95f : 1.5f);
    // Counts half a spacing beyond the outer animals on both sides, leaving room for their bodies.
    const float across = spacing * static_cast<float>(perRow);
    constexpr float kFov = 30, kAspect = 16.0f / 9;
    // The field of view is vertical, so it is widened by the aspect: 15 degrees half-height
    // becomes about 25.5 half-width. Three wolves side on are 5.25 across, which puts the camera
    // about 5.8 back, 5% margin included.
    const float halfWide = std::atan(std::tan(kFov * 0.5f * kDeg2Rad) * kAspect);
    const float back = across * 0.5f / std::tan(halfWide) * 1.05f;
    const float height = wolves ? 0.55f : 0.8f;
    // Rounds up, so a part-filled row counts: 7 animals at 3 per row make 3 rows. The camera aims
    // a third of the way to the last row, as rows stand 1.8 apart.
    const float rows = static_cast<float>((group.size() + perRow - 1) / perRow);
    Stage(e, {0, height + back * (side ? 0.3f : 0.12f), -back}, {0, height, (rows - 1) * 0.6f}, kFov,
          (wolves ? std::string("Wolves ") : std::string("Prey ")) + (side           ? "from the side"
                                                                      : heading > 90 ? "from the front"
                                                                                     : "from behind"));
    for (std::size_t i = 0; i < group.size(); ++i) {
        // Centres the columns on x = 0: three per row give -1, 0 and 1 spacings. From behind x is
        // mirrored, as if the camera had walked round the same row.
        const float x = (static_cast<float>(i % perRow) - static_cast<float>(perRow - 1) * 0.5f) * spacing;
        // From the front the first of the group stands at the picture's left.
        Animal(e, group[i], {heading > 90 || side ? x : -x, 0, static_cast<float>(i / perRow) * 1.8f},
               heading);
    }
}

}  // namespace fw::scenes
