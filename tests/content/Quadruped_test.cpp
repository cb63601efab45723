/*
 * Checks the generated animal models of each species in two stages. The plain tests take the
 * shared model, pose its skeleton from the rest pose and a clip, and measure the skinned mesh:
 * closed surface, rounded outline, clip ends and the lean of a flinch. The slope tests place the
 * same models as engine objects, advance frames, evaluate the animator and compare feet, head or
 * carcass with a tilted plane. Posed meshes can also be written out as images, which takes no part
 * in passing or failing.
 */
#include "content/Quadruped.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>

#include "content/QuadrupedClips.h"
#include "content/Species.h"
#include "engine/Animation.h"
#include "engine/render/Animator.h"
#include "engine/render/RigPose.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "support/EngineTest.h"

namespace fw::content {
namespace {

// Tests that loop over the species use this list, so a new species is checked only once it is
// added here.
constexpr Species kAll[] = {Species::GreyWolf, Species::TimberWolf, Species::ArcticWolf,
                            Species::RedWolf,  Species::ShadowWolf, Species::AlphaWolf,
                            Species::Deer,     Species::Boar,       Species::Bear};

std::string NameOf(Species s) { return DesignOf(s).name; }

// With FANGWOOD_MODEL_SHOTS set to a folder, writes a side view of a posed mesh there (a look at the
// models without the renderer: flat shading, depth-tested, orthographic from +x).
void MaybeShoot(const MeshData& mesh, const std::vector<Mat4>& palette, const std::string& name) {
    const char* dir = std::getenv("FANGWOOD_MODEL_SHOTS");
    // Unset is the normal case, and returning here spares the test run all drawing.
    if (!dir) return;
    constexpr int kW = 320, kH = 240;
    constexpr float kScale = 110;  // pixels a metre
    std::vector<unsigned char> rgb(kW * kH * 3, 200);
    // Holds the largest x drawn at each pixel so far; the viewer is at +x, so larger means nearer,
    // and -1e9 means nothing yet.
    std::vector<float> depth(kW * kH, -1e9f);
    // The animal's +z points to the left of the image, and y = 0 falls on row 220. A point 1 m up
    // and 1 m forward lands at column 160 - 110 = 50, row 220 - 110 = 110.
    auto project = [&](Vec3 p) { return Vec2{kW * 0.5f - p.z * kScale, kH - 20 - p.y * kScale}; };
    const Vec3 light = Vec3{0.6f, 0.8f, 0.3f}.Normalized();
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        Vec3 p[3];
        for (int k = 0; k < 3; ++k) p[k] = SkinnedPosition(mesh.vertices[mesh.indices[t + k]], palette);
        const Vec3 n = Cross(p[1] - p[0], p[2] - p[0]).Normalized();
        const float lit = 0.45f + 0.55f * std::max(0.0f, Dot(n, light));
        // The first corner's colour fills the whole triangle, in keeping with the flat shading.
        const Color c = mesh.vertices[mesh.indices[t]].color;
        Vec2 s[3] = {project(p[0]), project(p[1]), project(p[2])};
        const float minX = std::min({s[0].x, s[1].x, s[2].x}), maxX = std::max({s[0].x, s[1].x, s[2].x});
        const float minY = std::min({s[0].y, s[1].y, s[2].y}), maxY = std::max({s[0].y, s[1].y, s[2].y});
        // Twice the signed area in pixels. Dividing by it below makes the weights positive inside
        // the triangle for either winding, so faces are drawn from both sides.
        const float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
        // A triangle seen edge-on covers no pixels, and its area would be a division by nearly
        // zero.
        if (std::fabs(area) < 1e-6f) continue;
        for (int y = std::max(0, int(minY)); y <= std::min(kH - 1, int(maxY)); ++y)
            for (int x = std::max(0, int(minX)); x <= std::min(kW - 1, int(maxX)); ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                // Barycentric weights of the pixel's centre; a negative one means that the centre
                // lies outside the triangle.
                const float w0 = ((s[1].x - px) * (s[2].y - py) - (s[2].x - px) * (s[1].y - py)) / area;
                const float w1 = ((s[2].x - px) * (s[0].y - py) - (s[0].x - px) * (s[2].y - py)) / area;
                const float w2 = 1 - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                const float z = w0 * p[0].x + w1 * p[1].x + w2 * p[2].x;
                float& d = depth[static_cast<std::size_t>(y * kW + x)];
                if (z < d) continue;
                d = z;
                unsigned char* o = &rgb[static_cast<std::size_t>((y * kW + x) * 3)];
                o[0] = static_cast<unsigned char>(255 * Clamp01(c.r * lit));
                o[1] = static_cast<unsigned char>(255 * Clamp01(c.g * lit));
                o[2] = static_cast<unsigned char>(255 * Clamp01(c.b * lit));
            }
    }
    const std::string path = std::string(dir) + "/" + name + ".png";
    stbi_write_png(path.c_str(), kW, kH, 3, rgb.data(), kW * 3);
}

TEST(Quadruped, EverySpeciesHasItsBonesInsideItsMeshAndASkinThatSumsToOne) {
    for (Species s : kAll) {
        const QuadrupedModel& m = ModelOf(s);
        const Skeleton& sk = m.rig->skeleton;
        EXPECT_GE(sk.bones.size(), 15u);
        EXPECT_LE(sk.bones.size(), 25u);
        // Bones may stick out of the mesh's box by 3 cm at most.
        const Vec3 grow{0.03f, 0.03f, 0.03f};
        const std::vector<Mat4> world = WorldMatrices(sk, RestPose(sk));
        for (std::size_t b = 0; b < sk.bones.size(); ++b) {
            const Vec3 p = world[b].translation();
            const Vec3 lo = m.mesh->boundsMin - grow, hi = m.mesh->boundsMax + grow;
            EXPECT_TRUE(p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y &&
                        p.z <= hi.z)
                << NameOf(s) << " bone " << sk.bones[b].name;
        }
        EXPECT_NEAR(m.mesh->boundsMin.y, 0, 0.02f) << NameOf(s) << " stands on y = 0";
        for (const MeshVertex& v : m.mesh->vertices) {
            const float sum = v.weights[0] + v.weights[1] + v.weights[2] + v.weights[3];
            ASSERT_NEAR(sum, 1, 1e-5f) << NameOf(s);
            // Joint numbers index the palette, which has to have an entry for each of them.
            for (auto j : v.joints) ASSERT_LT(j, sk.bones.size()) << NameOf(s);
        }
        // Comparing addresses shows that a second request returns the same object rather than an
        // equal copy.
        EXPECT_EQ(&ModelOf(s), &m) << "built once";
        MaybeShoot(*m.mesh, Palette(sk, world), NameOf(s) + " rest");
    }
}

// Points of the rest mesh that triangles share, each vertex numbered by the point it stands on.
std::vector<std::size_t> WeldedPoints(const MeshData& mesh) {
    std::map<std::tuple<float, float, float>, std::size_t> ids;
    std::vector<std::size_t> id;
    // emplace keeps an existing entry, so a repeated position gets its first number back:
    // positions A, B, A become 0, 1, 0. Only exactly equal coordinates are joined.
    for (const MeshVertex& v : mesh.vertices)
        id.push_back(
            ids.emplace(std::tuple{v.position.x, v.position.y, v.position.z}, ids.size()).first->second);
    return id;
}

TEST(Quadruped, TheSkinIsClosedAndStaysClosedInEveryClip) {
    for (Species s : kAll) {
        const QuadrupedModel& m = ModelOf(s);
        const MeshData& mesh = *m.mesh;
        const std::vector<std::size_t> id = WeldedPoints(mesh);
        // Closed at rest: every edge is shared by exactly two triangles, so no part shows a hole.
        std::map<std::pair<std::size_t, std::size_t>, int> edges;
        for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
            for (int k = 0; k < 3; ++k) {
                // The modulo closes the triangle, so its third edge runs from corner 2 back to
                // corner 0.
                const std::size_t a = id[mesh.indices[t + k]], b = id[mesh.indices[t + (k + 1) % 3]];
                // Ordering the two ends makes an edge the same key from either side: triangles
                // (0,1,2) and (2,1,3) both count edge (1,2).
                ++edges[std::minmax(a, b)];
            }
        int open = 0;
        // A count of 1 is the rim of a hole, and 3 or more means that extra faces meet at the
        // edge; both are counted as open.
        for (const auto& [edge, count] : edges) open += count != 2;
        EXPECT_EQ(open, 0) << NameOf(s) << ": edges not shared by two triangles";
        // Every pose moves the corners that stand on one point together: no crack opens at any joint.
        const Skeleton& sk = m.rig->skeleton;
        for (const ClipData& c : m.rig->clips)
            for (float ph : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
                // Starting from the rest pose gives a value to bones for which the clip has no
                // track.
                LocalPose p = RestPose(sk);
                SampleClip(c, ph * c.length, p);
                const std::vector<Mat4> palette = Palette(sk, WorldMatrices(sk, p));
                std::vector<Vec3> at(mesh.vertices.size());
                std::map<std::size_t, Vec3> first;
                float worst = 0;
                for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
                    const Vec3 q = SkinnedPosition(mesh.vertices[i], palette);
                    // The first vertex at a welded point sets the reference, and later ones are
                    // measured against it. Weights that differ between such vertices would pull
                    // them apart once a joint bends.
                    const auto [it, fresh] = first.emplace(id[i], q);
                    if (!fresh) worst = std::max(worst, Distance(it->second, q));
                }
                EXPECT_LT(worst, 1e-4f) << NameOf(s) << " " << c.name << " at " << ph;
            }
    }
}

// Share of the box round a silhouette that the silhouette fills: the mesh's triangles projected along
// `along` (x: from the side, z: from the front) onto a 1 cm grid, above `fromY` only.
float BoxFill(const MeshData& mesh, int along, float fromY) {
    constexpr float kCell = 0.01f;
    // Drops the axis looked along: 0 leaves z and y, any other value leaves x and y.
    auto flat = [along](Vec3 p) { return Vec2{along == 0 ? p.z : p.x, p.y}; };
    Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (const MeshVertex& v : mesh.vertices) {
        const Vec2 q = flat(v.position);
        // Vertices below the cut do not widen the box, so the legs' lower parts have no say in the
        // share.
        if (q.y < fromY) continue;
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    // The added 1 takes in the last, partly used cell and keeps the grid at least one cell wide.
    const int w = static_cast<int>((hi.x - lo.x) / kCell) + 1,
              h = static_cast<int>((hi.y - lo.y) / kCell) + 1;
    std::vector<char> filled(static_cast<std::size_t>(w * h), 0);
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        Vec2 p[3];
        for (int k = 0; k < 3; ++k) p[k] = flat(mesh.vertices[mesh.indices[t + k]].position);
        const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
        if (std::fabs(area) < 1e-9f) continue;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Vec2 c{lo.x + (static_cast<float>(x) + 0.5f) * kCell,
                             lo.y + (static_cast<float>(y) + 0.5f) * kCell};
                if (c.y < fromY) continue;
                const float w0 = ((p[1].x - c.x) * (p[2].y - c.y) - (p[2].x - c.x) * (p[1].y - c.y)) / area;
                const float w1 = ((p[2].x - c.x) * (p[0].y - c.y) - (p[0].x - c.x) * (p[2].y - c.y)) / area;
                // Cells are marked, not counted, so triangles that overlap in the silhouette fill
                // a cell just once. Both windings pass, since the weights are divided by the
                // signed area.
                if (w0 >= 0 && w1 >= 0 && w0 + w1 <= 1) filled[static_cast<std::size_t>(y * w + x)] = 1;
            }
    }
    return static_cast<float>(std::count(filled.begin(), filled.end(), 1)) / static_cast<float>(w * h);
}

TEST(Quadruped, BodyAndHeadAreRoundedNotBoxes) {
    // Above the elbows, from the side and from the front: a box there would fill its own box whole.
    for (Species s : kAll) {
        const QuadrupedBuild& b = DesignOf(s).build;
        // The cut scales with the species: a leg length of 0.5 m would put it at 0.3 m. For scale,
        // a solid box would give a share of 1 and an ellipse about 0.79.
        const float elbows = b.legLength * 0.6f;
        EXPECT_LT(BoxFill(*ModelOf(s).mesh, 0, elbows), 0.75f) << NameOf(s) << " from the side";
        EXPECT_LT(BoxFill(*ModelOf(s).mesh, 2, elbows), 0.85f) << NameOf(s) << " from the front";
    }
}

TEST(Quadruped, ClipsLoopOrEndAsTheirKindSays) {
    struct Kind {
        const char* clip;
        bool loop;
        // Prey here means any species whose design is not marked as a wolf, which takes in the
        // bear.
        bool wolvesOnly, preyOnly;
    };
    const Kind kinds[] = {
        {"Idle", true, false, false},   {"Walk", true, false, false},         {"Run", true, false, false},
        {"Hit", false, false, false},   {"HitMirrored", false, false, false}, {"die", false, false, false},
        {"Attack", false, false, true}, {"Bite", false, true, false},         {"Jump", false, true, false},
        {"Eat", true, true, false},     {"Howl", false, true, false}};
    for (Species s : kAll) {
        const QuadrupedModel& m = ModelOf(s);
        const bool wolf = DesignOf(s).wolf;
        for (const Kind& k : kinds) {
            const ClipData* c = m.rig->Clip(k.clip);
            // A clip has to be there exactly when it applies. For a deer, "Bite" is wolvesOnly and
            // so expected to be absent; for a wolf, "Attack" is.
            const bool expected = !(k.wolvesOnly && !wolf) && !(k.preyOnly && wolf);
            ASSERT_EQ(c != nullptr, expected) << NameOf(s) << " " << k.clip;
            if (!c) continue;
            EXPECT_EQ(c->loop, k.loop) << NameOf(s) << " " << k.clip;
            EXPECT_FALSE(c->tracks.empty()) << NameOf(s) << " " << k.clip;
            for (const BoneTrack& t : c->tracks) {
                ASSERT_GE(t.keys.size(), 2u);
                // Every track has to reach the clip's end, so that all bones finish together.
                EXPECT_NEAR(t.keys.back().time, c->length, 1e-5f);
                // Compared exactly: any difference between the first and last key would show as a
                // jump each time the clip starts over.
                const bool joins = t.keys.front().position == t.keys.back().position &&
                                   t.keys.front().rotation == t.keys.back().rotation;
                if (k.loop) {
                    EXPECT_TRUE(joins) << NameOf(s) << " " << k.clip << " bone " << t.bone;
                }
            }
            const std::vector<float> phases = {0, 0.25f, 0.5f, 0.75f, 1};
            for (float ph : phases) {
                LocalPose p = RestPose(m.rig->skeleton);
                // The factor 0.999 keeps phase 1 just short of the end, where a loop would meet
                // its own start. These poses serve only the images; nothing is checked on them.
                SampleClip(*c, ph * c->length * 0.999f, p);
                MaybeShoot(*m.mesh, Palette(m.rig->skeleton, WorldMatrices(m.rig->skeleton, p)),
                           NameOf(s) + " " + k.clip + " " + std::to_string(int(ph * 100)));
            }
        }
    }
}

TEST(Quadruped, AFlinchLeansAwayFromTheSideOfTheBlow) {
    for (Species s : kAll) {
        const Rig& rig = *ModelOf(s).rig;
        // The second value is the sign of x that the head has to move towards: +x for "Hit" and -x
        // for its mirror.
        for (const auto& [clip, side] : {std::pair{"Hit", 1.0f}, std::pair{"HitMirrored", -1.0f}}) {
            LocalPose p = RestPose(rig.skeleton);
            SampleClip(*rig.Clip(clip), rig.Clip(clip)->length * 0.2f, p);
            const float x = WorldMatrices(rig.skeleton, p)[kHead].translation().x;
            // Multiplying by the side lets one limit serve both: a head at -0.05 with side -1
            // gives 0.05 and passes.
            EXPECT_GT(x * side, 0.02f) << NameOf(s) << " " << clip;
        }
    }
}

// An animal on a slope: its object stands on the ground under its centre, as the movement code puts it.
class OnSlope : public testing::EngineTest {
protected:
    static constexpr float kRise = 0.3f;  // metres per metre, up toward +z
    // A plane tilted in both directions: 2 at the origin and 0.1 + 0.3 + 2 = 2.4 at (1, 1). Being
    // well above 0, it exposes feet that are set on y = 0 instead of on the ground.
    static float Ground(float x, float z) { return 0.1f * x + kRise * z + 2; }

    Animator& Place(Species s, const char* clip) {
        Object& o = eng().CreateObject(NameOf(s));
        // Only the centre is put on the plane. An unadjusted pose would leave the uphill feet in
        // the ground and the downhill feet above it.
        o.SetPosition({0, Ground(0, 0), 0});
        auto& anim = o.AddComponent<Animation>();
        anim.AddClip(clip, 1, true);
        anim.Play(clip);
        auto& r = o.AddComponent<SkinnedMeshRenderer>();
        r.mesh = ModelOf(s).mesh;
        r.rig = ModelOf(s).rig;
        auto& a = o.AddComponent<Animator>();
        // The animator gets the same function that the tests measure with, so any gap found comes
        // from the pose.
        a.ground = Ground;
        return a;
    }
    // Height of the lowest sole above the ground (negative: under it), over the four feet.
    static void Soles(const Animator& a, const Rig& rig, float& lowest, float& highest) {
        lowest = INFINITY;
        highest = -INFINITY;
        const Object& o = a.object();
        for (const Leg& leg : rig.legs) {
            // The sole goes from the foot bone's space through the object's to the world, where
            // the ground function applies.
            const Vec3 w =
                o.TransformPoint(a.boneWorld()[static_cast<std::size_t>(leg.foot)].TransformPoint(leg.sole));
            // Measured straight up and down, not at right angles to the slope.
            const float h = w.y - Ground(w.x, w.z);
            lowest = std::min(lowest, h);
            highest = std::max(highest, h);
        }
    }
};

TEST_F(OnSlope, StandingFeetTouchTheGround) {
    for (Species s : kAll) {
        Animator& a = Place(s, "Idle");
        Frames(3);
        // Soles reads the animator's bone matrices, so the pose is evaluated after the last frame
        // and before measuring.
        a.Evaluate();
        float lowest, highest;
        Soles(a, *ModelOf(s).rig, lowest, highest);
        EXPECT_GT(lowest, -0.03f) << NameOf(s);
        EXPECT_LT(highest, 0.03f) << NameOf(s);
        // The animal reference is not to be used from here on; the next species is placed at the
        // same spot.
        eng().Destroy(a.object());
        Frames(1);
    }
}

TEST_F(OnSlope, FeetInAGaitStayOffTheGroundAndReachItInStance) {
    for (const char* clip : {"Walk", "Run"})
        for (Species s : kAll) {
            Animator& a = Place(s, clip);
            // The first keeps the deepest any sole gets, the second the closest the lowest sole
            // comes to the ground. An animal hovering over the slope would pass the first limit
            // and fail the second.
            float worst = INFINITY, reach = INFINITY;
            // 40 frames of 0.025 s cover one second of the gait.
            for (int f = 0; f < 40; ++f) {
                Frames(1, 0.025f);
                a.Evaluate();
                float lowest, highest;
                Soles(a, *ModelOf(s).rig, lowest, highest);
                worst = std::min(worst, lowest);
                reach = std::min(reach, std::fabs(lowest));
            }
            EXPECT_GT(worst, -0.04f) << NameOf(s) << " " << clip << ": no foot sinks into the slope";
            EXPECT_LT(reach, 0.03f) << NameOf(s) << " " << clip << ": some foot is down";
            eng().Destroy(a.object());
            Frames(1);
        }
}

TEST_F(OnSlope, TheHeadTurnsToLookWithinItsReachAndBack) {
    Animator& a = Place(Species::GreyWolf, "Walk");  // walking on the spot: a clip that never turns the head
    const Object& o = a.object();
    // Takes the head bone's forward axis, turns it by the object's rotation and reads the heading
    // in degrees.
    auto headYaw = [&] {
        const Quat turn =
            o.rotation() * Quat::LookRotation(a.boneWorld()[kHead].TransformDirection({0, 0, 1}));
        return turn.YawDeg();
    };
    auto drawn = [&](int n) {
        // Each frame is evaluated, as it would be when drawn, so a turn spread over several frames
        // can build up.
        for (int f = 0; f < n; ++f) {
            Frames(1);
            a.Evaluate();
        }
    };
    drawn(2);
    // Later headings are taken relative to this one, which cancels any offset of the pose itself.
    // The remainder by 360 folds the difference into -180 to 180, so 350 counts as -10.
    const float ahead = headYaw();
    struct Case {
        Vec3 target;   // from the animal, far enough that where its head is does not matter
        float turned;  // degrees to the right
    };
    // The first target lies at 45 degrees and is reached in full. The second lies at about -104
    // degrees, behind the left shoulder, so the head has to stop at its limit of -60.
    for (const Case& c : {Case{{40, 0, 40}, 45}, Case{{-40, 0, -10}, -60}}) {
        a.LookAt(o.position() + Vec3{0, 1, 0} + c.target);
        drawn(30);
        // within a few degrees: the body then tilts to the slope
        EXPECT_NEAR(std::remainder(headYaw() - ahead, 360.0f), c.turned, 5) << c.target.x;
    }
    a.LookAway();
    drawn(30);
    EXPECT_NEAR(std::remainder(headYaw() - ahead, 360.0f), 0, 2) << "the clip leads again";
}

TEST_F(OnSlope, CarcassLiesOnTheGround) {
    for (Species s : kAll) {
        Animator& a = Place(s, "Idle");
        a.LieDown("die");
        for (int f = 0; f < 120; ++f) {  // two seconds drawn: the fall is over
            Frames(1, 1.0f / 60);
            a.Evaluate();
        }
        // This entry is the height component of the body's own up axis: 1 when upright and 0 when
        // flat on its side. Below 0.35 the axis is within about 20 degrees of horizontal.
        EXPECT_LT(std::fabs(a.boneWorld()[kBody].at(1, 1)), 0.35f)
            << NameOf(s) << " has rolled onto its side";
        const auto& r = *a.GetComponent<SkinnedMeshRenderer>();
        const Object& o = a.object();
        float lowest = INFINITY;
        int near = 0;
        for (const MeshVertex& v : r.mesh->vertices) {
            // Skinned with the renderer's own palette, so the vertices are measured where they
            // would be drawn.
            const Vec3 w = o.TransformPoint(SkinnedPosition(v, r.palette));
            const float h = w.y - Ground(w.x, w.z);
            lowest = std::min(lowest, h);
            // Counts vertices less than 5 cm above the ground, along with those below it; the
            // limit on the lowest vertex keeps the latter shallow.
            near += h < 0.05f;
        }
        EXPECT_NEAR(lowest, 0, 0.02f) << NameOf(s) << " rests on the ground, not in it or above";
        EXPECT_GT(near, 20) << NameOf(s) << " lies along the slope, not on one corner";
        MaybeShoot(*r.mesh, r.palette, NameOf(s) + " carcass");
        eng().Destroy(a.object());
        Frames(1);
    }
}

}  // namespace
}  // namespace fw::content
