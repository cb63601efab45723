/*
 * Places props over a landscape, rule by rule, from one seeded stream of random numbers. Each rule
 * lays a square grid, draws one jittered point per cell and drops those that fail the tests for
 * chance, band, slope, water, clearings, path or spacing. Blockers are remembered across rules, so
 * earlier rules get first pick of the ground. Changing a rule's spacing or outer band can change
 * how many numbers it draws, and so shift the rules after it.
 */
#include "content/Scatter.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "content/Noise.h"

namespace fw::content {
namespace {

constexpr float kPathMargin = 1.2f;  // blockers keep this far off the path's edge

bool Clear(const std::vector<Clearing>& clearings, float x, float z, float margin) {
    for (const Clearing& c : clearings) {
        // The centre is a 2D point whose y holds the world's z.
        const float dx = x - c.centre.x, dz = z - c.centre.y, r = c.radius + margin;
        if (dx * dx + dz * dz < r * r) return false;
    }
    return true;
}

// Blockers already placed, bucketed on a coarse grid for the spacing test.
class Blockers {
public:
    bool Free(Vec3 p, float radius) const {
        // Only the 3 by 3 cells around the point are searched, so the test is complete as long as
        // both radii plus 0.9 stay within the 4 m cell size.
        const int cx = Cell(p.x), cz = Cell(p.z);
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                auto it = cells_.find(Key(cx + dx, cz + dz));
                if (it == cells_.end()) continue;
                for (const auto& [q, r] : it->second) {
                    const float gap = radius + r + 0.9f;  // room for a walker between
                    const float ex = p.x - q.x, ez = p.z - q.z;
                    if (ex * ex + ez * ez < gap * gap) return false;
                }
            }
        return true;
    }
    void Add(Vec3 p, float radius) { cells_[Key(Cell(p.x), Cell(p.z))].push_back({p, radius}); }

private:
    // Rounding down puts -0.5 in cell -1; plain truncation would make cell 0 twice as wide.
    static int Cell(float v) { return static_cast<int>(std::floor(v / 4)); }
    static std::int64_t Key(int x, int z) {
        // Going through an unsigned 32-bit value keeps a negative z from spreading its sign bits
        // over the half that holds x.
        return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(z);
    }
    std::unordered_map<std::int64_t, std::vector<std::pair<Vec3, float>>> cells_;
};

// The lowest ground under a footprint, so that on a slope nothing stands proud of the ground on its
// downhill side.
float FootHeight(const Terrain& t, float x, float z, float radius) {
    float y = t.HeightAt(x, z);
    for (const auto& [dx, dz] : {std::pair{1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}})
        y = std::min(y, t.HeightAt(x + dx * radius, z + dz * radius));
    return y;
}

}  // namespace

std::vector<Placement> Scatter(const ScatterInput& in) {
    std::vector<Placement> out;
    if (!in.terrain || !in.style) return out;
    const Terrain& t = *in.terrain;
    const LandscapeStyle& style = *in.style;
    Blockers blockers;
    SeededRandom random(in.seed);
    for (const ScatterRule& rule : in.rules) {
        const float from = in.playHalf * rule.bandFrom + rule.bandFromMetres;
        const float to = std::min(in.playHalf * rule.bandTo + rule.bandToMetres, style.halfExtent - 2);
        const float radius = BlockingRadius(rule.kind);
        // The y of a unit normal is the cosine of the slope, so a limit of 30 degrees rejects
        // anything below 0.866.
        const float minUp = std::cos(rule.maxSlopeDeg * 3.14159265f / 180);
        // Rounded up to cover the whole band: 50 m at a spacing of 4 gives 13 cells each way, and
        // the band test trims the excess.
        const int cells = static_cast<int>(std::ceil(to / rule.spacing));
        for (int j = -cells; j < cells; ++j)
            for (int i = -cells; i < cells; ++i) {
                // Draw every number whatever the tests decide, so one rejection does not shift the rest.
                const float x = (static_cast<float>(i) + random.Value()) * rule.spacing;
                const float z = (static_cast<float>(j) + random.Value()) * rule.spacing;
                const float keep = random.Value(), yaw = random.Range(0, 360);
                const float scale = random.Range(rule.scaleMin, rule.scaleMax);
                if (keep >= rule.chance) continue;
                const float open = LandscapeStyle::OpenDistance(x, z);
                if (open < from || open > to || !t.Contains(x, z)) continue;
                const float y = t.HeightAt(x, z);
                if (t.NormalAt(x, z).y < minUp) continue;
                if (style.hasWater()) {
                    const float above = y - style.waterLevel;
                    // With the water at 2 m, waterside props stand on ground from 1.7 to 2.25 m,
                    // and others from 2.1 m up.
                    if (rule.nearWater ? (above < -0.3f || above > 0.25f) : above < 0.1f) continue;
                } else if (rule.nearWater) {
                    continue;
                }
                const float margin = radius > 0 ? radius * scale + 0.5f : 0;
                if (!Clear(in.clearings, x, z, margin)) continue;
                // The path stays open inside the play area; beyond it the woods may close over it.
                if (rule.kind != PropKind::Grass && InsidePlayArea(x, z, in.playHalf + 2) &&
                    style.PathDistance(x, z) <
                        style.pathWidth * 0.5f + (radius > 0 ? kPathMargin + radius * scale : 0.3f))
                    continue;
                const Vec3 p{x, FootHeight(t, x, z, std::max(radius, 0.25f) * scale), z};
                // Spacing comes last, so a point that failed another test never holds room. Props
                // without a blocking radius skip it and may stand among the blockers.
                if (radius > 0) {
                    if (!blockers.Free(p, radius * scale)) continue;
                    blockers.Add(p, radius * scale);
                }
                out.push_back({rule.kind, p, yaw, scale});
            }
    }
    return out;
}

}  // namespace fw::content
