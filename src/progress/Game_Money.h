// The coin wallet: the balance under "Money", mirrored on any number of labels. Every operation reads
// the stored balance afresh, so a balance another component wrote in the meantime is never lost; only
// `Buy_items` refuses to go below zero. Sums saturate at the 32-bit limits instead of wrapping.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Text.h"

class Game_Money : public fw::Component {
public:
    // The most recently created wallet.
    static inline fw::Handle<Game_Money> instance;

    std::vector<fw::Handle<fw::Text>> Money_Text;  // every label that shows the balance
    bool test = false;                             // overwrite the balance with 90000 at creation
    std::int32_t money = 0;                        // the balance as of the last wallet operation

    void OnCreated() override;

    void Money_Increse(std::int32_t Value);
    // Money_Increse for when no wallet is alive (a scene unloading): the stored balance alone.
    static void Credit(std::int32_t Value);
    // No check: the caller tests the price first, and the balance may go negative.
    void Money_decrese(std::int32_t Value);
    // True and the balance lowered when it covers `value`; false and nothing written otherwise.
    bool Buy_items(std::int32_t value);
    // Re-reads the stored balance and shows it on every label.
    void MoneyUpdate();

    static constexpr std::int32_t kTestBalance = 90000;

    // Held by every game operation that writes "Money" (the wallet's, the showroom's and the garage's
    // purchases); a write without one is a fault the monkey run reports.
    class WalletWrite {
    public:
        WalletWrite() { ++depth_; }
        ~WalletWrite() { --depth_; }
        WalletWrite(const WalletWrite&) = delete;
        WalletWrite& operator=(const WalletWrite&) = delete;
        static bool active() { return depth_ > 0; }

    private:
        static inline int depth_ = 0;
    };
};
