// Every clip a scene names exists: each sound its objects hold or play has a recipe (else it would
// fall back to a plain tone), and each animation clip its behaviours and looks ask for is in the clip
// player and in the species' rig (else the pose would quietly leave it out).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/audio/SoundRecipes.h"
#include "engine/Animation.h"
#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "progress/PrefKeys.h"
#include "scenes/Scenes.h"
#include "support/ScreenTest.h"
#include "wildlife/AiBehaviour.h"
#include "wildlife/AnimalBehavior.h"
#include "wildlife/AnimalCalls.h"
#include "wildlife/Footsteps.h"
#include "wildlife/HitReaction.h"
#include "wildlife/WolfFall.h"

namespace fw::testing {
namespace {

class SceneClipsTest : public ScreenTest {
protected:
    SceneClipsTest() { scenes::RegisterAll(eng()); }

    // Gathers the components of one type from every root of the current scene. The pointers belong
    // to that scene, so each check collects them afresh instead of keeping them across a load.
    template <class T>
    std::vector<T*> All() {
        std::vector<T*> all;
        for (auto& root : eng().roots())
            for (T* c : root->GetComponentsInChildren<T>(true)) all.push_back(c);
        return all;
    }

    // Each scene once, and the hunt at a level of each theme.
    template <class Check>
    void EveryScene(Check check) {
        for (const char* scene :
             {scenes::kMainScene, scenes::kAnimalSelectionScene, scenes::kThemeLevelScene}) {
            eng().LoadSceneNow(scene);
            check(std::string(scene));
        }
        // A theme has ten levels, so 0, 10 and 20 are the first levels of the three themes. The
        // level number is stored before the load because the gameplay scene is built from it. The
        // label handed to check begins with "level", which the animation test relies on to
        // recognise a hunt.
        for (int level : {0, 10, 20}) {
            eng().prefs().SetInt(PrefKeys::levelNo, level);
            eng().LoadSceneNow(scenes::kGameplayScene);
            check("level " + std::to_string(level));
        }
    }
};

TEST_F(SceneClipsTest, EverySoundASceneNamesHasARecipe) {
    EveryScene([&](const std::string& scene) {
        // The growl is a constant on the behaviour and not a clip held by a component, so the
        // searches below would miss it and it is entered by hand.
        std::set<std::string> names = {AiBehaviour::kGrowl};
        // A component may hold no clip at all. That is allowed and skipped here; only a clip that
        // is present must have a known name.
        auto add = [&](const std::shared_ptr<const AudioClip>& clip) {
            if (clip) names.insert(clip->name);
        };
        for (AudioSource* s : All<AudioSource>()) add(s->clip);
        for (Footsteps* f : All<Footsteps>()) add(f->step);
        for (AnimalCalls* c : All<AnimalCalls>()) add(c->call);
        for (WolfFall* w : All<WolfFall>()) add(w->cry);
        for (HitReaction* h : All<HitReaction>()) add(h->hitClip), add(h->missClip);
        for (AnimalBehavior* b : All<AnimalBehavior>()) add(b->dieFX), add(b->fallFX);
        // The growl alone makes one name, so more than one means the scene gave up at least one
        // clip of its own and the loop below is not checking a constant only.
        EXPECT_GT(names.size(), 1u) << scene;
        for (const std::string& name : names) EXPECT_TRUE(content::KnownClip(name)) << scene << ": " << name;
    });
}

TEST_F(SceneClipsTest, EveryAnimationClipASceneNamesIsInItsPlayerAndItsRig) {
    EveryScene([&](const std::string& scene) {
        int rigged = 0;
        for (Animation* anim : All<Animation>()) {
            const Object& o = anim->object();
            // Collects the names the object's behaviours will ask the player for. The first block
            // assigns the list and the second appends to it, so swapping them would drop the pose
            // names of an object that has both behaviours.
            std::vector<std::string> asked;
            if (const auto* ai = o.GetComponent<AiBehaviour>())
                asked = {ai->IDLE_ANIMATION, ai->WALK_ANIMATION, ai->RUN_ANIMATION, ai->ATTACK_ANIMATION,
                         ai->DIE_ANIMATION};
            if (const auto* b = o.GetComponent<AnimalBehavior>())
                for (const auto* poses :
                     {&b->idlePose, &b->walkPose, &b->lookPose, &b->runPose, &b->deathPose, &b->attackPose})
                    asked.insert(asked.end(), poses->begin(), poses->end());
            for (const std::string& name : asked)
                EXPECT_NE(anim->State(name), nullptr) << scene << ": " << o.name << " has no clip " << name;

            const auto* skin = o.GetComponent<SkinnedMeshRenderer>();
            // An object without a rig has no bone clips to look up, so only the player check above
            // applies to it.
            if (!skin || !skin->rig) continue;
            ++rigged;
            // The rig must know every state the player holds, plus the idle and gait clips the
            // Animator names itself, which need not be among those states.
            std::vector<std::string> posed;
            for (const AnimationState& s : anim->states()) posed.push_back(s.name);
            if (const auto* a = o.GetComponent<Animator>()) {
                if (!a->idleClip.empty()) posed.push_back(a->idleClip);
                for (const Animator::Gait& g : a->gaits) posed.push_back(g.clip);
            }
            for (const std::string& name : posed)
                EXPECT_NE(skin->rig->Clip(name), nullptr)
                    << scene << ": " << o.name << "'s rig has no " << name;
        }
        if (scene.rfind("level", 0) == 0) {
            // At least two rigged animals must have been met. Without this the test would pass on
            // a hunt where no rig was looked at.
            EXPECT_GT(rigged, 1) << scene << ": the wolf and its prey";
        }
    });
}

// A clip asked for by a name the player does not hold is reported once, not every frame it is asked for.
TEST_F(SceneClipsTest, AnUnknownAnimationClipIsReportedOnce) {
    // The player holds only Idle, so Gallop is missing for both CrossFade and Play. Three rounds
    // of two calls make six misses, which must share a single report.
    Animation& anim = eng().CreateObject("deer").AddComponent<Animation>();
    anim.AddClip("Idle", 1, true);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_FALSE(anim.CrossFade("Gallop"));
        EXPECT_FALSE(anim.Play("Gallop"));
    }
    EXPECT_TRUE(anim.Play("Idle"));
    int reports = 0;
    // Only lines equal to the full message are counted, so other log output does not matter while
    // a second report of the same clip does.
    for (const std::string& line : Log::DebugLines()) reports += line == "deer: no clip named Gallop";
    EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace fw::testing
