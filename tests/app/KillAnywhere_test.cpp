// Every action that moves coins, wolves, levels, rewards or spins, killed at each of its durable writes
// (and once after its last): the game is then started again on what the kill left, and every coin must
// be accounted for: the action landed whole or not at all, and a spin the wheel never finished is paid.
//
// The action runs in a child process on a real save; a store between the game and the file counts the
// durable writes (a write outside a group, a group's end, a safe point) and SIGKILLs the child just
// before the chosen one. A second child starts the game on the file and reports what it holds.
// FANGWOOD_KILL_SAMPLE=n tries every n-th kill point only (the first and the last are always tried).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "backends/OpenPrefStore.h"
#include "campaign/Balance.h"
#include "engine/AudioMixer.h"
#include "engine/LocalClock.h"
#include "hunt/PrizeWheel.h"
#include "level/LevelTest.h"
#include "progress/Game_Money.h"
#include "progress/PrefKeys.h"
#include "progress/PrefRules.h"
#include "scenes/AnimalSelectionScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/SceneUi.h"

namespace fs = std::filesystem;

namespace fw::testing {
namespace {

// In the child: where its report goes, and what the game owed at the end of the last whole frame (the
// prize of a spin under way), which it reports as it is killed.
int reportFd = -1;
int owedAtLastFrame = 0;

// Counts durable writes on their way to the file and dies before the `killAt`-th (0: never).
class KillingStore final : public PrefStore {
public:
    KillingStore(std::unique_ptr<PrefStore> inner, int killAt) : inner_(std::move(inner)), killAt_(killAt) {}

    void SetInt(const std::string& k, std::int32_t v) override {
        Durable(depth_ == 0);
        inner_->SetInt(k, v);
    }
    void SetFloat(const std::string& k, float v) override {
        Durable(depth_ == 0);
        inner_->SetFloat(k, v);
    }
    void SetString(const std::string& k, const std::string& v) override {
        Durable(depth_ == 0);
        inner_->SetString(k, v);
    }
    std::int32_t GetInt(const std::string& k, std::int32_t d) const override { return inner_->GetInt(k, d); }
    float GetFloat(const std::string& k, float d) const override { return inner_->GetFloat(k, d); }
    std::string GetString(const std::string& k, const std::string& d) const override {
        return inner_->GetString(k, d);
    }
    bool HasKey(const std::string& k) const override { return inner_->HasKey(k); }
    void Checkpoint() override {
        Durable(depth_ == 0);
        inner_->Checkpoint();
    }
    void BeginGroup() override {
        ++depth_;
        inner_->BeginGroup();
    }
    void EndGroup() override {
        Durable(--depth_ == 0);
        inner_->EndGroup();
    }
    int writes() const { return writes_; }

private:
    void Durable(bool durable) {
        if (!durable || ++writes_ != killAt_) return;
        const std::string owed = "owed=" + std::to_string(owedAtLastFrame) + "\n";
        if (write(reportFd, owed.data(), owed.size()) < 0) _exit(3);
        raise(SIGKILL);
    }
    std::unique_ptr<PrefStore> inner_;
    int killAt_;
    int writes_ = 0;
    int depth_ = 0;
};

// What a restarted game holds of the keys the actions move.
using Holdings = std::map<std::string, std::string>;

const char* const kWatched[] = {PrefKeys::Money,
                                PrefKeys::TotalCoins,
                                "BuyCar1",
                                "WolfNumber3",
                                PrefKeys::Revive,
                                PrefKeys::MyDay,
                                PrefKeys::Chapter1lvlunlock,
                                PrefKeys::levelNo,
                                PrefKeys::PrizeWheelFreeSpin,
                                PrefKeys::PrizeWheelPrize,
                                PrefKeys::PrizeWheelQueued};

int Int(const Holdings& h, const std::string& key) { return std::atoi(h.at(key).c_str()); }

const int kSegments[] = {50, 100, 150, 200, 300, 500, 1000, 2000};  // the menu's wheel
bool APrize(int coins) {
    return std::find(std::begin(kSegments), std::end(kSegments), coins) != std::end(kSegments);
}

std::string Expect(bool ok, const Holdings& h, const std::string& what) {
    if (ok) return "";
    std::string held;
    for (const auto& [k, v] : h) held += " " + k + "=" + v;
    return what + ";" + held;
}

class KillAnywhereTest : public LevelTest {
public:
    // The actions drive the fixture from outside it.
    using EngineTest::eng;
    using EngineTest::Frames;
    using EngineTest::Seconds;
    using LevelTest::ads;
    using LevelTest::gm;
    using LevelTest::Obj;
    using LevelTest::Play;

protected:
    KillAnywhereTest() {
        eng().services.clock = clock;
        eng().services.mixer = std::make_shared<GroupMixer>(GroupMixer::Standard());
        eng().RegisterScene(scenes::kMainScene, scenes::BuildMainMenuScene);
        eng().RegisterScene(scenes::kAnimalSelectionScene, scenes::BuildAnimalSelectionScene);
        std::string tmpl = (fs::temp_directory_path() / "fw-kill-anywhere-XXXXXX").string();
        EXPECT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    ~KillAnywhereTest() override { fs::remove_all(dir_); }

    struct Action {
        const char* name;
        std::function<void(PrefStore&)> setup;                  // the save before the action
        std::function<void(KillAnywhereTest&)> act;             // in the child, on the save
        std::function<std::string(const Holdings&)> accounted;  // empty when every coin is
        std::function<bool(const Holdings&)> landed;            // the whole action, not killed
    };

public:
    void Open(const std::string& scene) {
        eng().LoadSceneNow(scene);
        Frames(1);
    }

protected:
    // Runs `body` in a child on the save at `path` (through a KillingStore); returns its report.
    std::string InChild(const std::string& path, int killAt,
                        const std::function<std::string(KillingStore&)>& body, bool& killed) {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            reportFd = fds[1];
            Log::SetErrorEcho(false);
            auto store = std::make_unique<KillingStore>(PrefRules::Guard(OpenPrefStore(path)), killAt);
            KillingStore& killing = *store;
            eng().SetPrefs(std::move(store));
            const std::string report = body(killing);
            if (write(fds[1], report.data(), report.size()) < 0) _exit(3);
            // Killed after the last write too: nothing the action wrote may wait for a clean exit.
            raise(SIGKILL);
        }
        close(fds[1]);
        std::string report;
        char buf[4096];
        for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
            report.append(buf, static_cast<std::size_t>(n));
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        EXPECT_TRUE(killed) << "the child ended otherwise: " << status;
        return report;
    }

    // The game started again on the save: the menu, where every run begins, then what it holds.
    Holdings Restart(const std::string& path) {
        bool killed = false;
        const std::string report = InChild(
            path, 0,
            [this](KillingStore&) {
                Open(scenes::kMainScene);
                std::string out;
                for (const char* key : kWatched) {
                    const bool text = key == std::string(PrefKeys::Revive) ||
                                      key == std::string(PrefKeys::PrizeWheelFreeSpin);
                    out += std::string(key) + "=" +
                           (text ? eng().prefs().GetString(key) : std::to_string(eng().prefs().GetInt(key))) +
                           "\n";
                }
                return out;
            },
            killed);
        Holdings h;
        std::istringstream lines(report);
        for (std::string line; std::getline(lines, line);) {
            const auto eq = line.find('=');
            if (eq != std::string::npos) h[line.substr(0, eq)] = line.substr(eq + 1);
        }
        return h;
    }

    void Run(const Action& a) {
        SCOPED_TRACE(a.name);
        const char* sample = std::getenv("FANGWOOD_KILL_SAMPLE");
        const int every = sample ? std::max(1, std::atoi(sample)) : 1;
        const std::string path = dir_ + "/" + a.name + "/prefs.db";
        auto fresh = [&] {
            fs::remove_all(dir_ + "/" + a.name);
            fs::create_directories(dir_ + "/" + a.name);
            auto store = OpenPrefStore(path);
            a.setup(*store);
        };
        // A run that is never killed first: how many durable writes the action makes.
        fresh();
        bool killed = false;
        const std::string counted = InChild(
            path, 0,
            [&](KillingStore& s) {
                a.act(*this);
                return std::to_string(s.writes());
            },
            killed);
        const int writes = std::atoi(counted.c_str());
        ASSERT_GT(writes, 0) << "the action wrote nothing";
        Holdings whole = Restart(path);
        whole["owed"] = "0";
        EXPECT_EQ(a.accounted(whole), "") << "killed after the last of " << writes << " writes";
        EXPECT_TRUE(a.landed(whole)) << "the action did not happen: " << Expect(false, whole, "");
        int tried = 1;
        for (int k = 1; k <= writes; ++k) {
            if (k != 1 && k != writes && k % every != 0) continue;
            fresh();
            const std::string atKill = InChild(
                path, k,
                [&](KillingStore&) {
                    a.act(*this);
                    return std::string();
                },
                killed);
            ++tried;
            Holdings after = Restart(path);
            after["owed"] = atKill.size() > 5 ? atKill.substr(5) : "0";
            EXPECT_EQ(a.accounted(after), "") << "killed before write " << k << " of " << writes;
        }
        RecordProperty(std::string(a.name) + "_kill_points",
                       std::to_string(tried) + " of " + std::to_string(writes + 1));
        std::printf("kill points: %s: %d tried of %d\n", a.name, tried, writes + 1);
    }

    std::shared_ptr<ManualLocalClock> clock =
        std::make_shared<ManualLocalClock>(LocalDateTime{2024, 6, 15, 12, 0, 0});
    std::string dir_;
};

TEST_F(KillAnywhereTest, EveryCoinIsAccountedForWhereverTheGameIsKilled) {
    const int showroomPrice = campaign::kWolves[1].price;
    const int rosterPrice = scenes::kRosterPrices[3];
    const Action actions[] = {
        {"showroom_purchase", [&](PrefStore& p) { p.SetInt(PrefKeys::Money, showroomPrice + 50); },
         [](KillAnywhereTest& t) {
             t.Open(scenes::kAnimalSelectionScene);
             TapButton(t.eng(), "NextButton");
             TapButton(t.eng(), "BuyButton");
         },
         [&](const Holdings& h) {
             const int coins = Int(h, PrefKeys::Money), owned = Int(h, "BuyCar1");
             return Expect((coins == showroomPrice + 50 && owned == 0) || (coins == 50 && owned == 1), h,
                           "coins and the wolf they bought disagree");
         },
         [](const Holdings& h) { return Int(h, "BuyCar1") == 1; }},
        {"roster_purchase", [&](PrefStore& p) { p.SetInt(PrefKeys::TotalCoins, rosterPrice + 7); },
         [](KillAnywhereTest& t) {
             t.Open(scenes::kAnimalSelectionScene);
             TapButton(t.eng(), "RosterButton");
             t.Frames(1);
             TapButton(t.eng(), "Pick3");
             TapButton(t.eng(), "BuyWolfButton");
         },
         [&](const Holdings& h) {
             const int tokens = Int(h, PrefKeys::TotalCoins), owned = Int(h, "WolfNumber3");
             return Expect((tokens == rosterPrice + 7 && owned == 0) || (tokens == 7 && owned == 1), h,
                           "tokens and the wolf they bought disagree");
         },
         [](const Holdings& h) { return Int(h, "WolfNumber3") == 1; }},
        {"coin_revive", [](PrefStore& p) { p.SetInt(PrefKeys::Money, 150); },
         [](KillAnywhereTest& t) {
             t.Play(3);
             t.gm().ReviveFun();
             t.Seconds(3.1f);
             TapButton(t.eng(), "ReviveCoinsBtn");
             t.Frames(2);
         },
         [](const Holdings& h) {
             const int coins = Int(h, PrefKeys::Money);
             const bool revived = h.at(PrefKeys::Revive) == "Yes";
             return Expect((coins == 150 && !revived) || (coins == 50 && revived), h,
                           "the revive's price and the revive disagree");
         },
         [](const Holdings& h) { return h.at(PrefKeys::Revive) == "Yes"; }},
        {"free_spin", [](PrefStore&) {},
         [](KillAnywhereTest& t) {
             t.Open(scenes::kMainScene);
             TapButton(t.eng(), "WheelButton");
             t.Frames(1);
             TapButton(t.eng(), "FreeSpinButton");
             t.Seconds(5);
         },
         [](const Holdings& h) {
             const int coins = Int(h, PrefKeys::Money);
             const bool spent = !h.at(PrefKeys::PrizeWheelFreeSpin).empty();
             return Expect(((!spent && coins == 0) || (spent && APrize(coins))) &&
                               Int(h, PrefKeys::PrizeWheelPrize) == 0,
                           h, "the free spin was spent without its prize, or paid without being spent");
         },
         [](const Holdings& h) { return Int(h, PrefKeys::Money) > 0; }},
        {"video_spins", [](PrefStore&) {},
         [](KillAnywhereTest& t) {
             t.Open(scenes::kMainScene);
             TapButton(t.eng(), "WheelButton");
             t.Frames(1);
             // Two videos: the second waits for the first spin to end.
             for (int i = 0; i < 2; ++i) {
                 t.ads->rewardedAvailable = true;
                 TapButton(t.eng(), "SpinNowButton");
                 t.ads->SendRewarded();
                 t.Frames(2);
             }
             auto& wheel = *t.Obj("Wheel").GetComponent<PrizeWheel>();
             for (int frame = 0; frame < 600; ++frame) {
                 const int coming = wheel.comingPrize();
                 owedAtLastFrame = coming >= 0 ? wheel.segments[static_cast<std::size_t>(coming)].coins : 0;
                 t.Frames(1);
             }
         },
         [](const Holdings& h) {
             const int coins = Int(h, PrefKeys::Money);
             // A spin that had turned for a frame was stored when it started, so it pays.
             if (coins < Int(h, "owed")) return Expect(false, h, "a turning spin's prize was lost");
             const int waiting = Int(h, PrefKeys::PrizeWheelQueued);
             bool ok = coins == 0 || APrize(coins);
             for (int a : kSegments)
                 for (int b : kSegments) ok = ok || coins == a + b;
             return Expect(ok && waiting <= 1 && Int(h, PrefKeys::PrizeWheelPrize) == 0, h,
                           "a spin's prize was lost or paid in part");
         },
         [](const Holdings& h) { return !APrize(Int(h, PrefKeys::Money)) && Int(h, PrefKeys::Money) > 0; }},
        {"daily_reward", [](PrefStore&) {},
         [](KillAnywhereTest& t) {
             t.eng().LoadSceneNow(scenes::kMainScene);
             t.Frames(3);
             TapButton(t.eng(), "ClaimButton");
             t.Frames(2);
         },
         [](const Holdings& h) {
             const int coins = Int(h, PrefKeys::Money), day = Int(h, PrefKeys::MyDay);
             return Expect((coins == 0 && day == 0) || (coins > 0 && day == 1), h,
                           "the day was paid without the calendar moving on, or the reverse");
         },
         [](const Holdings& h) { return Int(h, PrefKeys::MyDay) == 1; }},
        {"level_win", [](PrefStore& p) { p.SetInt(PrefKeys::Chapter1lvlunlock, 4); },
         [](KillAnywhereTest& t) {
             t.Play(4);
             for (int i = 0; i < 5; ++i) {
                 t.Obj("EatBtn").SetActive(true);
                 TapButton(t.eng(), "EatBtn");
             }
             t.Seconds(8);
         },
         [](const Holdings& h) {
             const int coins = Int(h, PrefKeys::Money), unlocked = Int(h, PrefKeys::Chapter1lvlunlock);
             return Expect((coins == 0 && unlocked == 4) || (coins > 0 && unlocked == 5), h,
                           "the win was paid without being counted, or the reverse");
         },
         [](const Holdings& h) { return Int(h, PrefKeys::Chapter1lvlunlock) == 5; }},
        {"level_skip", [](PrefStore& p) { p.SetInt(PrefKeys::Chapter1lvlunlock, 4); },
         [](KillAnywhereTest& t) {
             t.Play(4);
             t.gm().rewardskipbtngameplay();
             t.Frames(2);
         },
         [](const Holdings& h) {
             const int unlocked = Int(h, PrefKeys::Chapter1lvlunlock), level = Int(h, PrefKeys::levelNo);
             return Expect((unlocked == 4 && level <= 4) || (unlocked == 5 && level == 5), h,
                           "the skip unlocked a level it did not move to, or the reverse");
         },
         [](const Holdings& h) { return Int(h, PrefKeys::levelNo) == 5; }},
    };
    for (const Action& a : actions) Run(a);
}

}  // namespace
}  // namespace fw::testing
