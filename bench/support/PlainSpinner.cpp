/*
 * Makes heap objects whose virtual update turns an angle by 90 * dt: 1.5 for 1/60.
 */
#include "support/PlainSpinner.h"

namespace bench {
namespace {

struct PlainSpinner : Plain {
    float angle = 0;
    void Update(float dt) override { angle += 90.0f * dt; }
};

}  // namespace

std::unique_ptr<Plain> MakePlainSpinner() { return std::make_unique<PlainSpinner>(); }

}  // namespace bench
