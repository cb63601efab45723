/*
 * Checks that the wallet works from the balance in the pref store and not from its own copy. A
 * case stores a balance, spawns a wallet wired to labels, acts on it, and then compares the store,
 * the money field and the label texts with one expected number. Sums that leave the int range must
 * stop at INT_MAX or INT_MIN.
 */
#include "progress/Game_Money.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "engine/Engine.h"
#include "support/EngineTest.h"
#include "support/Spawn.h"

namespace {

struct WalletCase {
    const char* name;
    int stored;
    std::function<void(Game_Money&)> act;
    int expectedBalance;
    bool expectedBought = true;  // only read for Buy_items cases
};

class WalletTest : public fw::testing::EngineTest {
protected:
    // The new wallet is wired to all of labels_, including labels made by earlier calls in the
    // same test, so a caller that wants fresh ones clears the list first.
    Game_Money& MakeWallet(int labels = 2, bool test = false) {
        for (int i = 0; i < labels; ++i) {
            auto& label = eng().CreateObject("label").AddComponent<fw::Text>();
            labels_.push_back(&label);
        }
        // Fields are scene data, set before the object comes alive.
        return fw::testing::Spawn<Game_Money>(eng(), "wallet", [&](Game_Money& m) {
            m.test = test;
            for (auto* l : labels_) m.Money_Text.push_back(l->HandleTo<fw::Text>());
        });
    }
    std::vector<fw::Text*> labels_;
};

TEST_F(WalletTest, OperationsReadTheStoredBalanceAndShowItOnEveryLabel) {
    bool bought = false;
    // The last five cases would overflow an int. Subtracting INT_MIN from 0, for example, gives
    // 2147483648, one more than INT_MAX, so the balance stops at INT_MAX.
    const WalletCase cases[] = {
        {"exact balance buys", 250, [&](Game_Money& w) { bought = w.Buy_items(250); }, 0, true},
        {"one short refuses", 249, [&](Game_Money& w) { bought = w.Buy_items(250); }, 249, false},
        {"subtract goes negative", 40, [](Game_Money& w) { w.Money_decrese(100); }, -60},
        {"add", 0, [](Game_Money& w) { w.Money_Increse(300); }, 300},
        {"balance written by another component is the base", 100,
         [](Game_Money& w) {
             w.Money_Increse(10);
             // The first call leaves 110, then the store is set to 1000 behind the wallet's back.
             // The second call must give 1000 + 5 = 1005; a cached balance would give 115.
             fw::engine().prefs().SetInt("Money", 1000);
             w.Money_Increse(5);
         },
         1005},
        {"buy sees another component's write", 10,
         [&](Game_Money& w) {
             // The wallet started with 10, too little for a price of 400. With 500 in the store
             // the purchase succeeds and leaves 100.
             fw::engine().prefs().SetInt("Money", 500);
             bought = w.Buy_items(400);
         },
         100, true},
        {"add saturates at the top", INT_MAX - 5, [](Game_Money& w) { w.Money_Increse(100); }, INT_MAX},
        {"add of a negative saturates at the bottom", INT_MIN + 5,
         [](Game_Money& w) { w.Money_Increse(-100); }, INT_MIN},
        {"subtract saturates at the bottom", INT_MIN + 1, [](Game_Money& w) { w.Money_decrese(2); }, INT_MIN},
        {"subtract of the lowest value saturates at the top", 0,
         [](Game_Money& w) { w.Money_decrese(INT_MIN); }, INT_MAX},
        {"buy at a negative price saturates", INT_MAX, [&](Game_Money& w) { bought = w.Buy_items(-1); },
         INT_MAX, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng().prefs().SetInt("Money", c.stored);
        labels_.clear();
        // Starts at the expected answer so that cases without a purchase pass the check below;
        // Buy_items cases overwrite it with the real result.
        bought = c.expectedBought;
        Game_Money& wallet = MakeWallet();
        c.act(wallet);
        EXPECT_EQ(eng().prefs().GetInt("Money"), c.expectedBalance);
        EXPECT_EQ(bought, c.expectedBought);
        EXPECT_EQ(wallet.money, c.expectedBalance);
        for (auto* l : labels_) EXPECT_EQ(l->text, std::to_string(c.expectedBalance));
    }
}

TEST_F(WalletTest, TestSwitchOverwritesTheBalanceAtEveryCreation) {
    eng().prefs().SetInt("Money", 12);
    MakeWallet(1, true);
    eng().prefs().SetInt("Money", 7);
    // The store was set to 7 after the first wallet, so reading 90000 again shows that the second
    // creation overwrote it too.
    Game_Money& second = MakeWallet(1, true);
    EXPECT_EQ(eng().prefs().GetInt("Money"), 90000);
    EXPECT_EQ(second.money, 90000);
    EXPECT_EQ(Game_Money::instance.Get(), &second);  // the latest wallet takes the instance
}

TEST_F(WalletTest, AMissingLabelIsSkippedAndTheOthersStillShow) {
    eng().prefs().SetInt("Money", 3);
    Game_Money& wallet = MakeWallet(1);
    // An empty handle goes in front of the real label, so the update has to get past it to write 3
    // + 1 = 4.
    wallet.Money_Text.insert(wallet.Money_Text.begin(), fw::Handle<fw::Text>());
    wallet.Money_Increse(1);
    EXPECT_EQ(labels_[0]->text, "4");
}

}  // namespace
