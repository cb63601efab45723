// The reference for the engine's dispatch: a plain list of objects with one virtual update each,
// defined in a translation unit of its own so the compiler cannot see through the call.
#pragma once

#include <memory>

namespace bench {

struct Plain {
    virtual ~Plain() = default;
    virtual void Update(float dt) = 0;
};

std::unique_ptr<Plain> MakePlainSpinner();

}  // namespace bench
