/*
 * Reads preferences through a second store and checks each value against a rule for its key, so
 * that a damaged or out-of-range entry reaches the caller as a usable value. A typed read looks up
 * the rule, fetches from the inner store, tells an absent key from one of another type, then tests
 * the range or validator. A bad value is replaced by a clamped one or a fallback, and logged.
 * These reads never write the replacement back, so the stored entry stays as it was and is mended
 * again on the next read.
 */
#include "engine/RuledPrefStore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/Log.h"
#include "engine/Portable.h"

namespace fw {
namespace {

// An empty tail gives false, so a prefix rule does not match its bare prefix.
bool AllDigits(const std::string& s, std::size_t from) {
    if (from >= s.size()) return false;
    return std::all_of(s.begin() + static_cast<long>(from), s.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// Nine significant digits tell any two floats apart: 0.1f shows as 0.100000001.
std::string Shown(double v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

// Text in an error line: short and printable, whatever the store holds.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    // The cast keeps bytes from 0x80 up, as in UTF-8 text, from counting as negative and turning
    // into '?'.
    for (std::size_t i = 0; i < text.size() && i < 40; ++i)
        out += static_cast<unsigned char>(text[i]) >= 0x20 && text[i] != 0x7f ? text[i] : '?';
    if (text.size() > 40) out += "...(" + std::to_string(text.size()) + " bytes)";
    return out + "\"";
}

}  // namespace

namespace {

PrefRule NumberRule(std::string key, PrefRule::Kind kind, double min, double max) {
    PrefRule r;
    r.key = std::move(key);
    r.kind = kind;
    r.min = min;
    r.max = max;
    return r;
}

}  // namespace

// A rule that mends by fallback but carries none gives the caller's default instead.
PrefRule PrefRule::Int(std::string key, double min, double max, Mend mend) {
    PrefRule r = NumberRule(std::move(key), Kind::Int, min, max);
    r.mend = mend;
    return r;
}

PrefRule PrefRule::Float(std::string key, double min, double max, std::optional<double> fallback) {
    PrefRule r = NumberRule(std::move(key), Kind::Float, min, max);
    r.fallback = fallback;
    return r;
}

// An empty `valid` accepts any text, leaving only the type check.
PrefRule PrefRule::Text(std::string key, std::function<bool(const std::string&)> valid) {
    PrefRule r;
    r.key = std::move(key);
    r.kind = Kind::Text;
    r.valid = std::move(valid);
    return r;
}

// Takes ownership of `inner`, which must not be null: reads use it unchecked.
RuledPrefStore::RuledPrefStore(std::unique_ptr<PrefStore> inner, std::vector<PrefRule> rules)
    : inner_(std::move(inner)), rules_(std::move(rules)) {}

// Exact rules win over prefix rules wherever they stand in the list; among prefix rules the first
// match wins. A prefix "level" covers "level12" but not "level" or "level1a".
const PrefRule* RuledPrefStore::RuleFor(const std::string& key) const {
    for (const PrefRule& r : rules_)
        if (!r.prefix && r.key == key) return &r;
    for (const PrefRule& r : rules_)
        if (r.prefix && key.compare(0, r.key.size(), r.key) == 0 && AllDigits(key, r.key.size())) return &r;
    return nullptr;
}

void RuledPrefStore::Report(const std::string& key, const std::string& why) const {
    // One line per key for the life of the store, since a bad value may be read over and over; a
    // later, different problem with the same key is not logged.
    if (!reported_.insert(key).second) return;
    Log::Error("prefs: stored \"" + key + "\" " + why);
}

bool RuledPrefStore::WrongType(const std::string& key, PrefRule::Kind kind) const {
    if (!inner_->HasKey(key)) return false;
    // A typed read returns its default for another type: two different defaults tell absence apart.
    switch (kind) {
        case PrefRule::Kind::Int:
            // A stored 1 passes the first test but answers 1, not 2, to the second, so it is not
            // taken for a wrong type.
            return inner_->GetInt(key, 1) == 1 && inner_->GetInt(key, 2) == 2;
        case PrefRule::Kind::Float:
            return fw::BitCast<std::uint32_t>(inner_->GetFloat(key, 1.0f)) ==
                       fw::BitCast<std::uint32_t>(1.0f) &&
                   inner_->GetFloat(key, 2.0f) == 2.0f;
        case PrefRule::Kind::Text:
            return inner_->GetString(key, "a") == "a" && inner_->GetString(key, "b") == "b";
    }
    return false;
}

std::int32_t RuledPrefStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
    const PrefRule* rule = RuleFor(key);
    // A rule of another kind does not apply: the read passes through unchecked.
    if (!rule || rule->kind != PrefRule::Kind::Int) return inner_->GetInt(key, defaultValue);
    const auto fallback = [&] {
        // The cast drops any fraction, and the fallback must fit in 32 bits. It is not tested
        // against the rule's range.
        return rule->fallback ? static_cast<std::int32_t>(*rule->fallback) : defaultValue;
    };
    const std::int32_t v = inner_->GetInt(key, defaultValue);
    // Only a read that gave the default can be absent or of another type.
    if (v == defaultValue && WrongType(key, rule->kind)) {
        Report(key, "is not a whole number; using " + std::to_string(fallback()));
        return fallback();
    }
    // An absent key yields the caller's default even outside the range, without a report and
    // without using the rule's fallback.
    if ((v >= rule->min && v <= rule->max) || (v == defaultValue && !inner_->HasKey(key))) return v;
    // With a range of 0..100, a stored 250 becomes 100 under Clamp, or the fallback otherwise.
    // Clamping needs min <= max.
    const std::int32_t mended = rule->mend == PrefRule::Mend::Clamp
                                    ? static_cast<std::int32_t>(std::clamp<double>(v, rule->min, rule->max))
                                    : fallback();
    Report(key, "holds " + std::to_string(v) + ", outside " + Shown(rule->min) + ".." + Shown(rule->max) +
                    "; using " + std::to_string(mended));
    return mended;
}

float RuledPrefStore::GetFloat(const std::string& key, float defaultValue) const {
    const PrefRule* rule = RuleFor(key);
    if (!rule || rule->kind != PrefRule::Kind::Float) return inner_->GetFloat(key, defaultValue);
    const float fallback = rule->fallback ? static_cast<float>(*rule->fallback) : defaultValue;
    const float v = inner_->GetFloat(key, defaultValue);
    // Compared by bits because NaN never equals itself: a NaN default for an absent key is still
    // recognised and returned as it is.
    const bool gaveDefault = fw::BitCast<std::uint32_t>(v) == fw::BitCast<std::uint32_t>(defaultValue);
    if (gaveDefault && WrongType(key, rule->kind)) {
        Report(key, "is not a number; using " + Shown(fallback));
        return fallback;
    }
    if ((v >= rule->min && v <= rule->max) || (gaveDefault && !inner_->HasKey(key))) return v;
    // NaN compares false with everything, so it lands here and takes the fallback.
    const float mended = std::isnan(v) || rule->mend == PrefRule::Mend::Fallback
                             ? fallback
                             : static_cast<float>(std::clamp<double>(v, rule->min, rule->max));
    Report(key, "holds " + Shown(v) + ", outside " + Shown(rule->min) + ".." + Shown(rule->max) + "; using " +
                    Shown(mended));
    return mended;
}

std::string RuledPrefStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const PrefRule* rule = RuleFor(key);
    if (!rule || rule->kind != PrefRule::Kind::Text) return inner_->GetString(key, defaultValue);
    const std::string fallback = rule->textFallback ? *rule->textFallback : defaultValue;
    std::string v = inner_->GetString(key, defaultValue);
    const bool gaveDefault = v == defaultValue;
    if (gaveDefault && WrongType(key, rule->kind)) {
        Report(key, "is not text; using " + Quoted(fallback));
        return fallback;
    }
    // The validator runs before the absence test, so it must also cope with the caller's default.
    // The fallback itself is not validated.
    if (!rule->valid || rule->valid(v) || (gaveDefault && !inner_->HasKey(key))) return v;
    Report(key, "holds " + Quoted(v) + ", which is no valid value; using " + Quoted(fallback));
    return fallback;
}

}  // namespace fw
