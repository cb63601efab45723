// The contact sheet's scenes: every species, posed in the clip the scene names, its phase set by frames.
#include "scenes/SpeciesSheetScene.h"

#include <gtest/gtest.h>

#include "content/Species.h"
#include "engine/Animation.h"
#include "engine/render/Animator.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "scenes/Scenes.h"
#include "support/EngineTest.h"

namespace fw::testing {
namespace {

using SpeciesSheetTest = EngineTest;

TEST_F(SpeciesSheetTest, EveryClipsSceneHoldsEverySpeciesAtThePhaseOfItsFrame) {
    scenes::RegisterAll(eng());
    for (const std::string& clip : scenes::SheetClips()) {
        SCOPED_TRACE(clip);
        eng().LoadSceneNow(scenes::SheetSceneName(clip));
        Frames(scenes::kSheetFrames / 2);
        eng().Present();
        int holding = 0;
        for (int s = 0; s < content::kSpeciesCount; ++s) {
            const Object* o = eng().Find(content::DesignOf(static_cast<content::Species>(s)).name);
            ASSERT_NE(o, nullptr);
            EXPECT_FALSE(o->GetComponent<SkinnedMeshRenderer>()->palette.empty());
            if (const auto* anim = o->GetComponent<Animation>()) {
                EXPECT_NEAR(anim->State(clip)->normalizedTime(), 0.5f, 0.05f);
                ++holding;
            }
        }
        EXPECT_GT(holding, 0) << "some species has the clip";
    }
}

}  // namespace
}  // namespace fw::testing
