// The range of good values of every key in PrefKeys.h, checked whenever a key is read (RuledPrefStore):
// what a damaged, old or hand-edited store holds outside it is clamped or replaced, with one error line.
#pragma once

#include <memory>
#include <vector>

#include "engine/RuledPrefStore.h"

namespace PrefRules {

const std::vector<fw::PrefRule>& Table();

// `store` behind the table's checks.
std::unique_ptr<fw::PrefStore> Guard(std::unique_ptr<fw::PrefStore> store);

}  // namespace PrefRules
