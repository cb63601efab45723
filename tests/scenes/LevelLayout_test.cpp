// Each level's layout over its theme's terrain: where the wolf and the animals start, how much of the
// play area the navigation mesh reaches, and how the levels of a theme differ. Layouts are built once
// per run and shared, as the game does.
#include "scenes/LevelLayout.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "campaign/LevelTable.h"
#include "campaign/Themes.h"
#include "engine/ParticleEffect.h"
#include "engine/navigation/BakedNavMesh.h"
#include "engine/navigation/NavMesh.h"
#include "scenes/Skies.h"
#include "support/EngineTest.h"

namespace fw::testing {
namespace {

using campaign::DesignOfLevel;
using scenes::LayoutOfLevel;

constexpr float kAgentRadius = 0.5f;

TEST(LevelLayout, EveryStartIsOnDryOpenGroundInsideThePlayArea) {
    for (int n = 0; n < campaign::kLevelCount; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const campaign::LevelDesign d = DesignOfLevel(n);
        std::vector<std::pair<std::string, Vec3>> starts{{"wolf", d.start}};
        for (const auto& a : d.animals) starts.emplace_back("animal", a.position);
        for (const auto& [who, p] : starts) {
            SCOPED_TRACE(who);
            EXPECT_TRUE(content::InsidePlayArea(p.x, p.z, d.playHalf - 3));
            EXPECT_NEAR(p.y, campaign::ThemeTerrain(d.theme).HeightAt(p.x, p.z), 1e-4f) << "on the ground";
            EXPECT_TRUE(campaign::DryAt(d.theme, p.x, p.z, 0.2f)) << "not under water";
            EXPECT_GT(scenes::ClearanceFromProps(n, p), kAgentRadius + 0.5f)
                << "clear of trees, rocks and logs";
        }
    }
}

// Probes on a grid over the play area, off water and props: the mesh lies under nearly all of them (the
// marsh's islands cut off by pools stay out) and every one it lies under is reachable from the wolf's
// start.
TEST(LevelLayout, TheNavigationMeshCoversEachPlayArea) {
    for (int n = 0; n < campaign::kLevelCount; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const campaign::LevelDesign d = DesignOfLevel(n);
        std::string error;
        const auto mesh = scenes::MeshOfLevel(n, &error);
        ASSERT_NE(mesh, nullptr) << error;
        // What a load walks on is the cache's mesh of the level's own input.
        EXPECT_EQ(mesh, NavMesh::Cached(*scenes::NavigationOfLevel(n), {}, &error));
        int probes = 0, onMesh = 0, reached = 0;
        for (float z = -d.playHalf + 3; z <= d.playHalf - 3; z += 4)
            for (float x = -d.playHalf + 3; x <= d.playHalf - 3; x += 4) {
                const Vec3 p{x, campaign::ThemeTerrain(d.theme).HeightAt(x, z), z};
                if (!content::InsidePlayArea(x, z, d.playHalf - 3)) continue;
                if (!campaign::DryAt(d.theme, x, z, 0.3f) || scenes::ClearanceFromProps(n, p) < 1.5f)
                    continue;
                ++probes;
                NavHit hit;
                if (!mesh->SamplePosition(p, 1, &hit) ||
                    std::hypot(hit.position.x - x, hit.position.z - z) > 0.3f)
                    continue;
                ++onMesh;
                NavPath path;
                if (mesh->CalculatePath(d.start, p, &path) == NavPathStatus::Complete) ++reached;
            }
        ASSERT_GT(probes, 100);
        EXPECT_GT(onMesh, probes * 90 / 100) << onMesh << " of " << probes;
        EXPECT_EQ(reached, onMesh);
    }
}

TEST(LevelLayout, TheScatterIsTheSameEachBuildAndTheLevelsOfAThemeDiffer) {
    for (int theme = 0; theme < campaign::kThemeCount; ++theme) {
        SCOPED_TRACE("theme " + std::to_string(theme));
        std::set<float> sizes;
        std::set<std::pair<float, float>> firstPrey;
        for (int k = 0; k < campaign::kLevelsPerTheme; ++k) {
            const int n = theme * campaign::kLevelsPerTheme + k;
            const campaign::LevelDesign d = DesignOfLevel(n);
            sizes.insert(d.playHalf);
            firstPrey.insert({d.animals[0].position.x, d.animals[0].position.z});
            const scenes::LevelLayout& kept = LayoutOfLevel(n);
            const scenes::LevelLayout fresh = scenes::BuildLevelLayout(n);
            ASSERT_EQ(fresh.props.size(), kept.props.size()) << n;
            for (std::size_t i = 0; i < kept.props.size(); ++i)
                ASSERT_EQ(fresh.props[i].position, kept.props[i].position);
            EXPECT_EQ(scenes::NavigationOfLevel(n)->Hash(), scenes::NavigationOfLevel(n)->Hash());
            if (k == 0) continue;
            // Against the level before: hardly a prop in the same place.
            std::set<std::pair<float, float>> before;
            for (const auto& p : LayoutOfLevel(n - 1).props) before.insert({p.position.x, p.position.z});
            int same = 0;
            for (const auto& p : kept.props) same += before.count({p.position.x, p.position.z}) ? 1 : 0;
            EXPECT_LT(same, static_cast<int>(kept.props.size()) / 20) << n;
        }
        EXPECT_GE(sizes.size(), 4u) << "play areas of several sizes";
        EXPECT_EQ(firstPrey.size(), static_cast<std::size_t>(campaign::kLevelsPerTheme))
            << "prey start apart";
    }
}

// The build bakes every level's mesh; what it writes is what a build of the level makes, and meshes
// baked before (for levels since changed) do not pile up beside it.
TEST(LevelLayout, BakingWritesEachLevelsMeshAndClearsOldOnes) {
    namespace fs = std::filesystem;
    // A folder of its own: test runs side by side on one machine must not bake into each other's.
    std::string tmpl = (fs::temp_directory_path() / "fangwood-baked-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const fs::path dir = tmpl;
    std::ofstream(dir / "0000000000000000-0000000000000000.navmesh") << "stale";
    std::ofstream(dir / "notes.txt") << "kept";
    std::string error;
    ASSERT_TRUE(scenes::BakeLevelMeshes(dir.string(), &error)) << error;
    int meshes = 0;
    for (const auto& e : fs::directory_iterator(dir)) meshes += e.path().extension() == ".navmesh";
    EXPECT_EQ(meshes, campaign::kLevelCount);
    EXPECT_FALSE(fs::exists(dir / "0000000000000000-0000000000000000.navmesh"));
    EXPECT_TRUE(fs::exists(dir / "notes.txt"));
    for (int level : {0, 17}) {
        const auto input = scenes::NavigationOfLevel(level);
        const NavMeshKey key = KeyOf(*input, {});
        const std::vector<unsigned char> tile = ReadBakedTile((dir / BakedFileName(key)).string(), key);
        EXPECT_EQ(tile, NavMesh::Build(*input)->Tile()) << "level " << level;
    }
    fs::remove_all(dir);
}

TEST(Skies, EachDayTimeHasItsOwnLightAndTheFogClosesBeforeTheWorldEnds) {
    using enum DayTime;
    for (int theme = 0; theme < campaign::kThemeCount; ++theme) {
        std::set<std::pair<float, float>> looks;
        for (DayTime t : {day, fog, rain, noon, snow}) {
            SCOPED_TRACE(std::to_string(theme) + "/" + std::to_string(static_cast<int>(t)));
            const scenes::SkyLook l = scenes::LookOf(theme, t);
            EXPECT_LT(scenes::SunDirection(l).y, -0.3f) << "the sun shines down";
            looks.insert({l.sunIntensity, l.fogEnd + 1000 * l.fogDensity});
            // What is left of the far ground's own colour 120 m away, at the grid's edge.
            const float left = l.fog == Environment::FogMode::Exponential
                                   ? std::exp(-l.fogDensity * 120)
                                   : std::clamp((l.fogEnd - 120) / (l.fogEnd - l.fogStart), 0.0f, 1.0f);
            EXPECT_LT(left, 0.25f);
        }
        EXPECT_EQ(looks.size(), 5u) << "five distinct set-ups";
    }
}

using SkiesTest = EngineTest;

TEST_F(SkiesTest, RainSplashesOnTheWaterOfAThemeThatHasIt) {
    for (int theme = 0; theme < campaign::kThemeCount; ++theme) {
        SCOPED_TRACE(theme);
        Object& root = eng().CreateObject("Level");
        scenes::MakeSky(eng(), root, theme, DayTime::rain);
        const Object* splashes = root.FindChild("Splashes");
        const content::LandscapeStyle& land = campaign::Theme(theme).land;
        ASSERT_EQ(splashes != nullptr, land.hasWater());
        if (splashes) {
            const auto& e = *splashes->GetComponent<ParticleEffect>();
            EXPECT_TRUE(e.continuous && e.aroundCamera && e.rate > 0);
            EXPECT_NEAR(splashes->position().y, land.waterLevel, 0.05f) << "on the water, under dry ground";
        }
        eng().Destroy(root);
        Frames(1);
    }
}

}  // namespace
}  // namespace fw::testing
