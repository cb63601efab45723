#include "screens/WolfPurchase.h"

#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "progress/Game_Money.h"
#include "progress/PrefKeys.h"

bool PayForWolf(fw::PrefStore& prefs, int index, std::int32_t price) {
    const std::int32_t balance = prefs.GetInt(PrefKeys::Money);
    if (balance < price || price < 0) {
        fw::Log::Debug("Money < Car_Price");
        return false;
    }
    Game_Money::WalletWrite write;
    // The price and the wolf land together: a kill between them must not take one without the other.
    fw::PrefGroup purchase(prefs);
    prefs.SetInt(PrefKeys::Money, balance - price);
    prefs.SetInt(PrefKeys::BuyCar(index), 1);
    return true;
}
