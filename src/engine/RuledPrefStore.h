// A PrefStore that checks what it reads against a table of rules, one per key (or per key prefix
// followed by a decimal number). A stored value outside its rule's range is clamped into it or replaced
// by the rule's fallback, and one of the wrong type, or text the rule refuses, reads as the fallback; the
// first bad read of each key writes one error line. A damaged or hand-edited store then costs a setting,
// never a crash or a locked game. Writes and keys without a rule pass through unchanged.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/PrefStore.h"

namespace fw {

struct PrefRule {
    enum class Kind { Int, Float, Text };
    enum class Mend { Clamp, Fallback };  // what an out-of-range number becomes

    std::string key;
    bool prefix = false;  // the rule covers key + a decimal number ("BuyCar" for "BuyCar3")
    Kind kind = Kind::Int;
    double min = 0, max = 0;  // numbers: the closed range of good values
    Mend mend = Mend::Clamp;
    std::optional<double> fallback;                 // numbers; empty: the caller's default
    std::function<bool(const std::string&)> valid;  // text; empty: any text
    std::optional<std::string> textFallback;        // text; empty: the caller's default

    static PrefRule Int(std::string key, double min, double max, Mend mend = Mend::Clamp);
    static PrefRule Float(std::string key, double min, double max, std::optional<double> fallback);
    static PrefRule Text(std::string key, std::function<bool(const std::string&)> valid);
};

class RuledPrefStore final : public PrefStore {
public:
    RuledPrefStore(std::unique_ptr<PrefStore> inner, std::vector<PrefRule> rules);

    void SetInt(const std::string& key, std::int32_t value) override { inner_->SetInt(key, value); }
    void SetFloat(const std::string& key, float value) override { inner_->SetFloat(key, value); }
    void SetString(const std::string& key, const std::string& value) override {
        inner_->SetString(key, value);
    }

    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;

    bool HasKey(const std::string& key) const override { return inner_->HasKey(key); }
    void Checkpoint() override { inner_->Checkpoint(); }
    void BeginGroup() override { inner_->BeginGroup(); }
    void EndGroup() override { inner_->EndGroup(); }

    const PrefRule* RuleFor(const std::string& key) const;

private:
    void Report(const std::string& key, const std::string& why) const;
    // The inner store holds `key` with another type than the rule's.
    bool WrongType(const std::string& key, PrefRule::Kind kind) const;

    std::unique_ptr<PrefStore> inner_;
    std::vector<PrefRule> rules_;
    mutable std::set<std::string> reported_;
};

}  // namespace fw
