// Paying for a wolf from the stored balance, shared by the showroom and the legacy garage.
#pragma once

#include <cstdint>

namespace fw {
class PrefStore;
}

// Takes `price` from "Money" and marks wolf `index` bought ("BuyCar<index>" = 1). A balance short of
// the price, or a negative price, writes "Money < Car_Price" and changes nothing. True when paid.
bool PayForWolf(fw::PrefStore& prefs, int index, std::int32_t price);
