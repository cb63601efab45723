// Fixture for the hunt: a flat 80 x 80 field with a navigation mesh, one wolf built with the wolf kit,
// and animals placed on demand. The wolf is moved by the test (a scripted position per frame), not by
// its stick.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/navigation/NavMeshSurface.h"
#include "support/EngineTest.h"
#include "wildlife/AiBehaviour.h"
#include "wildlife/HuntPrefabs.h"

namespace fw::testing {

inline NavMeshInput OpenField() {
    NavMeshInput field;
    field.AddGround({-40, 0, -40}, {40, 0, 40});
    return field;
}

class HuntTest : public EngineTest {
protected:
    static constexpr float kDt = 0.125f;  // exact in binary, so cooldowns add up to whole frames

    HuntTest() {
        eng().Instantiate([](Object& o) { o.AddComponent<NavMeshSurface>().geometry = OpenField(); }, nullptr,
                          "Ground");
        wolf = &eng().Instantiate([](Object& w) { BuildHuntingWolf(w, {}); }, nullptr, "Wolf");
        wolf->localPosition = {35, 0, 35};
    }

    AiBehaviour& Animal(HuntedAnimalDef def = {}, Vec3 at = {}) {
        Object& o = eng().Instantiate([&](Object& a) { BuildHuntedAnimal(a, def); }, nullptr,
                                      "Animal" + std::to_string(def.animalIndex));
        o.SetPosition(at);
        return *o.GetComponent<AiBehaviour>();
    }

    // Puts the wolf `d` metres east of `animal`, runs one frame and returns its debug lines.
    std::vector<std::string> FrameAt(AiBehaviour& animal, float d, float dt = kDt) {
        wolf->SetPosition(animal.object().position() + Vec3{d, 0, 0});
        Log::Clear();
        Frames(1, dt);
        return Log::DebugLines();
    }

    static bool Has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    Object* wolf;
};

}  // namespace fw::testing
