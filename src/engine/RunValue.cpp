/*
 * Collects reset callbacks and runs them in order of registration.
 */
#include "engine/RunValue.h"

#include <vector>

namespace fw {
namespace {
// Built on first use, so statics in other files can register during their own initialisation.
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> r;
    return r;
}
}  // namespace

namespace detail {
void RegisterRunValueReset(std::function<void()> reset) { resets().push_back(std::move(reset)); }
}  // namespace detail

void ResetRunValues() {
    for (auto& r : resets()) r();
}

}  // namespace fw
