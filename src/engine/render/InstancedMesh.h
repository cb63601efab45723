// Many copies of one mesh (trees, rocks, grass) in one draw: each instance is a matrix relative to the
// owning object. Copies farther from the camera than `lodDistance` draw `lodMesh` when there is one, and
// farther than `drawDistance` not at all. Units: metres.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Mat4.h"
#include "engine/Math.h"
#include "engine/Registry.h"
#include "engine/render/MeshData.h"

namespace fw {

// A copy standing upright, as props do: a turn about y and one scale, in the three numbers its matrix
// is made of (24 bytes with the position, where the matrix takes 64). Matrix() is exactly Mat4::TRS of
// the same position, turn and scale.
struct UprightInstance {
    Vec3 position;
    float cosScale = 1, sinScale = 0, scale = 1;  // the matrix's (0,0) and (2,2); (0,2) and -(2,0); (1,1)

    static UprightInstance Of(Vec3 position, float yawDeg, float scale) {
        const Mat4 m = Mat4::TRS(position, Quat::AngleAxis(yawDeg, {0, 1, 0}), {scale, scale, scale});
        return {position, m.at(0, 0), m.at(0, 2), m.at(1, 1)};
    }
    Mat4 Matrix() const {
        Mat4 m;
        m.at(0, 0) = m.at(2, 2) = cosScale;
        m.at(0, 2) = sinScale;
        m.at(2, 0) = -sinScale;
        m.at(1, 1) = scale;
        m.at(0, 3) = position.x;
        m.at(1, 3) = position.y;
        m.at(2, 3) = position.z;
        return m;
    }
};

class InstancedMesh : public Listed<InstancedMesh> {
public:
    MeshPtr mesh;
    MeshPtr lodMesh;
    std::vector<Mat4> instances;
    // Upright copies shared with other sets (a level's props, dressed again on every load): when set,
    // they are drawn in place of `instances`, and no copy of them is made.
    std::shared_ptr<const std::vector<UprightInstance>> sharedUpright;
    float lodDistance = 40;
    float drawDistance = 120;
    Color tint{1, 1, 1, 1};
    bool castShadows = true;
    // Vegetation that the quality preset may thin out (every other copy, and so on).
    bool thinnable = false;

    // Copies drawn see-through (dithered), as a camera fades what hides its target: visibility 0..1.
    struct CopyFade {
        std::uint32_t instance;
        float visibility;
    };
    std::vector<CopyFade> fades;
    // 1 (or more) makes the copy solid again.
    void SetFade(std::uint32_t instance, float visibility) {
        auto it = std::find_if(fades.begin(), fades.end(),
                               [&](const CopyFade& f) { return f.instance == instance; });
        if (visibility >= 1) {
            if (it != fades.end()) fades.erase(it);
        } else if (it != fades.end()) {
            it->visibility = std::max(visibility, 0.0f);
        } else {
            fades.push_back({instance, std::max(visibility, 0.0f)});
        }
    }
    float FadeOf(std::size_t instance) const {
        for (const CopyFade& f : fades)
            if (f.instance == instance) return f.visibility;
        return 1;
    }

    std::size_t InstanceCount() const { return sharedUpright ? sharedUpright->size() : instances.size(); }
    Mat4 InstanceAt(std::size_t i) const {
        return sharedUpright ? (*sharedUpright)[i].Matrix() : instances[i];
    }
};

}  // namespace fw
