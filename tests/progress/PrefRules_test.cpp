// Every key's read-time rule against the values a damaged or hand-edited store can hold.
#include "progress/PrefRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/Log.h"
#include "engine/MemoryPrefStore.h"
#include "progress/PrefKeys.h"
#include "support/EngineTest.h"

namespace {

using fw::PrefRule;
using Kind = PrefRule::Kind;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// One kind of damage: a name for the failure trace and a function that writes it to the store
// under test.
struct Bad {
    const char* name;
    // Writes the value as the rule's own type where it has one, else as the type named.
    std::function<void(fw::PrefStore&, const std::string& key, Kind)> write;
};

// Writes v in the form the rule's kind is stored in. A text rule gets the decimal text, so -5
// becomes "-5.000000".
void Number(fw::PrefStore& s, const std::string& key, Kind kind, double v) {
    // Converting a double outside the int range is undefined, so finite values are clamped first:
    // 3e9 is stored as 2147483647. Infinities go to the end of the range on their side.
    if (kind == Kind::Int)
        s.SetInt(key, std::isfinite(v) ? static_cast<std::int32_t>(std::clamp(v, -2147483648.0, 2147483647.0))
                                       : (v > 0 ? std::numeric_limits<std::int32_t>::max()
                                                : std::numeric_limits<std::int32_t>::min()));
    else if (kind == Kind::Float)
        s.SetFloat(key, static_cast<float>(v));
    else
        s.SetString(key, std::to_string(v));
}

// An int cannot hold NaN, so for int rules that row stores a float, which makes it a wrong type as
// well. The "empty" row likewise puts text under numeric keys. The long text is all digits, so it
// looks like a number and only its length is absurd.
const Bad kBad[] = {
    {"negative", [](auto& s, auto& k, Kind t) { Number(s, k, t, -5); }},
    {"minimum", [](auto& s, auto& k, Kind t) { Number(s, k, t, -2147483648.0); }},
    {"huge", [](auto& s, auto& k, Kind t) { Number(s, k, t, 3e9); }},
    {"NaN", [](auto& s, auto& k, Kind t) { t == Kind::Int ? s.SetFloat(k, kNaN) : Number(s, k, t, kNaN); }},
    {"+inf", [](auto& s, auto& k, Kind t) { Number(s, k, t, kInf); }},
    {"-inf", [](auto& s, auto& k, Kind t) { Number(s, k, t, -kInf); }},
    {"wrong type", [](auto& s, auto& k, Kind t) { t == Kind::Text ? s.SetInt(k, 1) : s.SetString(k, "1"); }},
    {"empty", [](auto& s, auto& k, Kind t) { t == Kind::Text ? s.SetString(k, "") : s.SetString(k, ""); }},
    {"10 MB text", [](auto& s, auto& k, Kind) { s.SetString(k, std::string(10 << 20, '7')); }},
};

// A prefix rule covers a family of keys, so one member ending in 3 stands for them.
std::string KeyOf(const PrefRule& r) { return r.prefix ? r.key + "3" : r.key; }

class PrefRulesTest : public fw::testing::EngineTest {};

// Crosses every rule in the table with every kind of damage, so a new rule is covered as soon as
// it is in the table. The expected result is worked out from the raw store rather than listed by
// hand, since a value that is bad for one rule may be good for another.
TEST_F(PrefRulesTest, EveryKeyReadsAGoodValueWhateverItHoldsWithOneErrorLine) {
    for (const PrefRule& rule : PrefRules::Table()) {
        const std::string key = KeyOf(rule);
        for (const Bad& bad : kBad) {
            SCOPED_TRACE(key + " " + bad.name);
            auto inner = std::make_unique<fw::MemoryPrefStore>();
            bad.write(*inner, key, rule.kind);
            // The pointer moves into the ruled store next, but the object stays where it is. This
            // reference therefore still sees the stored value without the rules.
            fw::MemoryPrefStore& raw = *inner;
            fw::RuledPrefStore store(std::move(inner), PrefRules::Table());
            // Cleared after the store is built, so the count below covers the reads alone.
            fw::Log::Clear();
            // A read gives a good value or the caller's default (0, 1.0, empty); `good`: the store
            // already held a good value.
            bool good = false;
            // The second read must give a good value too, and must not add a second error line.
            for (int read = 0; read < 2; ++read) {
                switch (rule.kind) {
                    case Kind::Int: {
                        const std::int32_t v = store.GetInt(key, 0);
                        EXPECT_TRUE((v >= rule.min && v <= rule.max) || v == 0) << v;
                        // Two different defaults show whether the store holds an int at all: if it
                        // fell back on the default, the reads would give 1 and 2 and differ.
                        good = raw.GetInt(key, 1) == raw.GetInt(key, 2) && raw.GetInt(key) >= rule.min &&
                               raw.GetInt(key) <= rule.max;
                        if (good) {
                            // A value within its rule must come through as stored, not merely as
                            // some other value in range.
                            EXPECT_EQ(v, raw.GetInt(key));
                        }
                        break;
                    }
                    case Kind::Float: {
                        const float v = store.GetFloat(key, 1.0f);
                        EXPECT_TRUE(std::isfinite(v) && ((v >= rule.min && v <= rule.max) || v == 1.0f)) << v;
                        // The same two-default check as for ints. A stored NaN fails it too, since
                        // NaN is not equal to itself.
                        good = raw.GetFloat(key, 1.0f) == raw.GetFloat(key, 2.0f) &&
                               raw.GetFloat(key) >= rule.min && raw.GetFloat(key) <= rule.max;
                        if (good) {
                            EXPECT_EQ(v, raw.GetFloat(key));
                        }
                        break;
                    }
                    case Kind::Text: {
                        const std::string v = store.GetString(key, "");
                        // A rule without a validity function accepts any text. The message is cut
                        // to 40 characters so that a failure does not print the 10 MB value.
                        EXPECT_TRUE(!rule.valid || rule.valid(v) || v.empty()) << v.substr(0, 40);
                        good = raw.GetString(key, "a") == raw.GetString(key, "b") &&
                               (!rule.valid || rule.valid(raw.GetString(key)));
                        if (good) {
                            EXPECT_EQ(v, raw.GetString(key));
                        }
                        break;
                    }
                }
            }
            // One line for two reads of a bad value, and silence for a good one.
            EXPECT_EQ(fw::Log::ErrorLines().size(), good ? 0u : 1u);
            for (const std::string& line : fw::Log::ErrorLines()) {
                EXPECT_NE(line.find("\"" + key + "\""), std::string::npos) << line;
                // The limit keeps the line from quoting a huge value in full.
                EXPECT_LT(line.size(), 300u);
            }
        }
    }
}

TEST_F(PrefRulesTest, GoodValuesAndKeysWithoutARulePassUnchanged) {
    auto inner = std::make_unique<fw::MemoryPrefStore>();
    // A negative balance is a good value; the rule has a floor far below it.
    inner->SetInt(PrefKeys::Money, -250);
    inner->SetInt(PrefKeys::Chapter1lvlunlock, 30);
    inner->SetFloat(PrefKeys::MusicVolume, 0.25f);
    inner->SetString(PrefKeys::Revive, PrefKeys::ReviveYes);
    inner->SetInt("BuyCarX", 9);  // not a built key: no rule
    // NaN is mended under a float rule, but here no rule names the key, so it passes.
    inner->SetFloat("unruled", kNaN);
    fw::RuledPrefStore store(std::move(inner), PrefRules::Table());
    EXPECT_EQ(store.GetInt(PrefKeys::Money), -250);
    EXPECT_EQ(store.GetInt(PrefKeys::Chapter1lvlunlock), 30);
    EXPECT_EQ(store.GetFloat(PrefKeys::MusicVolume), 0.25f);
    EXPECT_EQ(store.GetString(PrefKeys::Revive), "Yes");
    EXPECT_EQ(store.GetInt("BuyCarX"), 9);
    EXPECT_TRUE(std::isnan(store.GetFloat("unruled")));
    EXPECT_EQ(store.GetInt(PrefKeys::levelNo, 4), 4);  // absent: the caller's default
    EXPECT_TRUE(fw::Log::ErrorLines().empty());
}

// Pins the exact results, where the table-wide test accepts any value in range or the default.
TEST_F(PrefRulesTest, TheMendsThatKeepTheGamePlayable) {
    auto inner = std::make_unique<fw::MemoryPrefStore>();
    inner->SetFloat(PrefKeys::MusicVolume, kNaN);
    inner->SetFloat(PrefKeys::SoundVolume, -kInf);
    inner->SetInt(PrefKeys::Chapter1lvlunlock, -4);
    inner->SetInt(PrefKeys::Money, std::numeric_limits<std::int32_t>::min());
    inner->SetInt(PrefKeys::BuyCar(2), 7);
    fw::RuledPrefStore store(std::move(inner), PrefRules::Table());
    EXPECT_EQ(store.GetFloat(PrefKeys::MusicVolume), 1.0f);  // as if never set
    // Minus infinity has a direction, so it reads as silence, the low end, while NaN has none and
    // reads as full volume.
    EXPECT_EQ(store.GetFloat(PrefKeys::SoundVolume), 0.0f);
    EXPECT_EQ(store.GetInt(PrefKeys::Chapter1lvlunlock), 0);  // level 0 open
    // The int minimum is raised to the rule's floor, so a damaged debt stays a debt and is not
    // wiped to zero.
    EXPECT_EQ(store.GetInt(PrefKeys::Money), -1000000000);
    EXPECT_EQ(store.GetInt(PrefKeys::BuyCar(2)), 0);  // not owned, as any odd value meant
}

}  // namespace
