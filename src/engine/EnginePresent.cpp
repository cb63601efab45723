#include <vector>

#include "engine/Engine.h"
#include "engine/detail/Guarded.h"
#include "engine/render/Animator.h"

namespace fw {

void Engine::Present() {
    // Copied: a look's hook may enable or disable other animators (destruction waits for a step).
    const std::vector<Animator*> all = registries.Of<Animator>().items();
    for (Animator* a : all)
        if (a->isActiveAndEnabled()) detail::Guarded(*a, "Present", [a] { a->Evaluate(); });
}

}  // namespace fw
