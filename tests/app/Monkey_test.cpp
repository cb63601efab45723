// The monkey run's checks, each against a scene built to break it.
#include "app/Monkey.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/MemoryPrefStore.h"
#include "engine/ui/Button.h"
#include "progress/Game_Money.h"
#include "progress/PrefKeys.h"
#include "support/EngineTest.h"

namespace fw::testing {
namespace {

class MonkeyTest : public EngineTest {};

bool g_throwNext = false;

// Throws from its update once the button was tapped, as a faulty screen would.
class Thrower : public Component {
public:
    void Update() override {
        if (g_throwNext) throw std::runtime_error("boom");
    }
};

TEST_F(MonkeyTest, EachCheckReportsItsFaultAndAHealthyScreenNone) {
    struct Case {
        const char* name;
        std::function<void()> onTap;  // the one button's click; null: no button at all
        const char* fault;            // part of the expected fault; null: none
    };
    const Case cases[] = {
        {"healthy", [] {}, nullptr},
        {"coins written past the wallet", [] { engine().prefs().SetInt(PrefKeys::Money, 5); },
         "outside a wallet"},
        {"coins through the wallet", [] { Game_Money::Credit(5); }, nullptr},
        {"a screen that throws", [] { g_throwNext = true; }, "threw"},
        {"nothing to press", nullptr, "stuck on scene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::Clear();
        g_throwNext = false;
        engine_.reset();  // before the new one, which becomes the current engine
        engine_ = std::make_unique<Engine>();
        app::MonkeyReport report;
        eng().SetPrefs(app::WatchWallet(std::make_unique<MemoryPrefStore>(), report));
        eng().RegisterScene("main", [&c](Engine& e) {
            if (!c.onTap) return;
            Button& b = e.CreateObject("Big").AddComponent<Button>();
            b.rect = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1280, 720}};  // the whole screen
            b.onClick->AddListener(c.onTap);
            b.object().AddComponent<Thrower>();
        });
        eng().LoadSceneNow("main");
        app::RunMonkey(eng(), 1, 60 * 40, report);
        EXPECT_GT(report.events, 100);
        if (!c.fault) {
            EXPECT_TRUE(report.faults.empty()) << report.faults[0];
            continue;
        }
        ASSERT_FALSE(report.faults.empty());
        EXPECT_NE(report.faults[0].find(c.fault), std::string::npos) << report.faults[0];
    }
}

}  // namespace
}  // namespace fw::testing
