// The contact sheet's scenes: every species, posed in the clip the scene names, its phase set by frames.
#include "scenes/SpeciesSheetScene.h"

#include <gtest/gtest.h>

#include <cmath>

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
        // Half of the sheet's frames should put a clip at half its length, hence the 0.5 expected
        // below, with 0.05 either way.
        Frames(scenes::kSheetFrames / 2);
        eng().Present();
        int holding = 0;
        // The cast relies on the species being numbered from 0 without gaps, and the lookup on
        // each object carrying its design's name.
        for (int s = 0; s < content::kSpeciesCount; ++s) {
            const Object* o = eng().Find(content::DesignOf(static_cast<content::Species>(s)).name);
            ASSERT_NE(o, nullptr);
            EXPECT_FALSE(o->GetComponent<SkinnedMeshRenderer>()->palette.empty());
            // A species without an Animation has no phase to check but must still have a bone
            // palette. The count keeps the loop from passing when none of them has one.
            if (const auto* anim = o->GetComponent<Animation>()) {
                EXPECT_NEAR(anim->State(clip)->normalizedTime(), 0.5f, 0.05f);
                ++holding;
            }
        }
        EXPECT_GT(holding, 0) << "some species has the clip";
    }
}

TEST_F(SpeciesSheetTest, EveryViewShowsItsGroupInFrontOfTheCamera) {
    scenes::RegisterAll(eng());
    for (const std::string& view : scenes::SheetViews()) {
        SCOPED_TRACE(view);
        eng().LoadSceneNow(scenes::SheetSceneName(view));
        Frames(2);
        const Object* eye = eng().Find("MainCamera");
        ASSERT_NE(eye, nullptr);
        int shown = 0;
        for (int s = 0; s < content::kSpeciesCount; ++s) {
            const Object* o = eng().Find(content::DesignOf(static_cast<content::Species>(s)).name);
            // Absence is no failure here, because a view holds only its own group; the total below
            // catches a species that is missing or extra.
            if (!o) continue;
            ++shown;
            // Ahead of the lens and within the picture's width (a 30 degree lens, 16:9).
            const Vec3 to = eye->rotation().Inverse() * (o->position() - eye->position());
            // `to` is the species' position in the camera's own axes, z pointing ahead and x
            // sideways. At 10 units ahead it may stand less than 5 units to either side.
            EXPECT_GT(to.z, 1);
            EXPECT_LT(std::fabs(to.x) / to.z, 0.5f)
                << content::DesignOf(static_cast<content::Species>(s)).name;
        }
        // The view's name gives the expected number, and the "faces" prefix is tested first, so it
        // wins whatever the name ends with.
        EXPECT_EQ(shown, view.starts_with("faces")  ? 3
                         : view.ends_with("wolves") ? content::kWolfSpecies
                                                    : content::kSpeciesCount - content::kWolfSpecies);
    }
}

}  // namespace
}  // namespace fw::testing
