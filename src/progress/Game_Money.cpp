/*
 * Keeps the coin balance in the preference store and copies it to a field and the labels. Each
 * change starts from the stored value, is computed in 64 bits and goes through StoreBalance, which
 * saturates it; except in Credit, MoneyUpdate then re-reads the store and refreshes the display.
 */
#include "progress/Game_Money.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "progress/PrefKeys.h"

namespace {

std::int32_t Saturate(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::int32_t StoredBalance() { return fw::engine().prefs().GetInt(PrefKeys::Money); }

void StoreBalance(std::int64_t v) {
    // Named so that it lives until the function returns: active() then stays true throughout
    // SetInt, whereas an unnamed temporary would end before the write.
    Game_Money::WalletWrite write;
    fw::engine().prefs().SetInt(PrefKeys::Money, Saturate(v));
}

}  // namespace

void Game_Money::OnCreated() {
    if (test) StoreBalance(kTestBalance);
    instance = HandleTo<Game_Money>();
    MoneyUpdate();
}

void Game_Money::Money_Increse(std::int32_t Value) {
    StoreBalance(std::int64_t{StoredBalance()} + Value);
    MoneyUpdate();
}

void Game_Money::Credit(std::int32_t Value) { StoreBalance(std::int64_t{StoredBalance()} + Value); }

void Game_Money::Money_decrese(std::int32_t Value) {
    StoreBalance(std::int64_t{StoredBalance()} - Value);
    MoneyUpdate();
}

bool Game_Money::Buy_items(std::int32_t value) {
    const std::int32_t balance = StoredBalance();
    // A price equal to the balance is covered: 500 coins against 500 leaves 0.
    if (balance < value) return false;
    StoreBalance(std::int64_t{balance} - value);
    MoneyUpdate();
    return true;
}

void Game_Money::MoneyUpdate() {
    money = StoredBalance();
    const std::string shown = std::to_string(money);
    for (std::size_t i = 0; i < Money_Text.size(); ++i) {
        if (fw::Text* label = Money_Text[i].Get()) {
            label->text = shown;
        } else {
            fw::Log::Debug(object().name + ": coin label " + std::to_string(i) + " is missing");
        }
    }
}
