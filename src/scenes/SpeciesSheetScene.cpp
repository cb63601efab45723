/*
 * Builds a still-life scene of all species, each posed in the same clip at a phase set by the
 * frame count instead of the clock. The clip name runs through everything: it names the scene,
 * picks the clip from each rig and becomes the title. A hook on each Animator moves the phase just
 * before the pose is taken.
 */
#include "scenes/SpeciesSheetScene.h"

#include <algorithm>

#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Text.h"
#include "scenes/AnimalLooks.h"
#include "scenes/Looks.h"
#include "scenes/SceneUi.h"

namespace fw::scenes {

const std::vector<std::string>& SheetClips() {
    static const std::vector<std::string> clips = {"Idle", "Walk", "Run",  "Attack", "Bite",
                                                   "Hit",  "die",  "Jump", "Eat",    "Howl"};
    return clips;
}

std::string SheetSceneName(const std::string& clip) { return "Species " + clip; }

void BuildSpeciesSheetScene(Engine& e, const std::string& clip) {
    Object& eye = e.CreateObject("MainCamera");
    eye.tag = "MainCamera";
    eye.AddComponent<Camera>().fieldOfViewDeg = 40;
    eye.localPosition = {0, 4.8f, -9.6f};
    eye.LookAt({0, 0.2f, 0.5f});
    Object& sun = e.CreateObject("Sun");
    sun.AddComponent<Environment>();
    sun.localRotation = Quat::Euler(50, 30, 0);
    AddShape(e.CreateObject("Ground"), ShapeRenderer::Kind::Plane, {80, 0, 80}, {0.4f, 0.5f, 0.34f, 1});
    for (int s = 0; s < content::kSpeciesCount; ++s) {
        const auto species = static_cast<content::Species>(s);
        Object& o = e.CreateObject(content::DesignOf(species).name);
        // Three columns, filled row by row from the back: species 0 stands at x -3.1, z 3.2 and
        // species 4 in the middle at 0, 0.
        o.SetPosition({(static_cast<float>(s % 3) - 1) * 3.1f, 0, (1 - static_cast<float>(s / 3)) * 3.2f});
        o.SetRotation(Quat::AngleAxis(-90, {0, 1, 0}));  // side on to the camera, heads to the left
        Animator& a = DressAnimal(o, species);
        const ClipData* held = content::ModelOf(species).rig->Clip(clip);
        // A rig without this clip gets no Animation and no hook, and keeps what DressAnimal gave
        // it.
        if (!held) continue;
        auto& anim = o.AddComponent<Animation>();
        // Speed 0 stops the clip from advancing by itself, so the hook below alone decides the
        // phase.
        anim.AddClip(clip, held->length, false).speed = 0;
        anim.Play(clip);
        // The build frame is captured by value as the zero point: 30 frames later the phase is 30
        // / 60 = 0.5. The cap at 0.999 holds the last pose just short of the clip's end however
        // long the scene runs.
        a.beforePose = [clip, start = e.time.frameCount](Animator& self) {
            auto* state = self.GetComponent<Animation>()->State(clip);
            const float phase = static_cast<float>(self.engine().time.frameCount - start) / kSheetFrames;
            if (state) state->SetNormalizedTime(std::min(phase, 0.999f));
        };
    }
    auto& title = Pin(MakeText(e, "Title", nullptr, clip), kTop, {0, -12}, {400, 44});
    title.fontSize = 30;
}

}  // namespace fw::scenes
