// A memory store that also remembers every integer written, in order, so a case can see a value that
// was written and overwritten within one call; and the last value written to each key, typed, so a case
// can fingerprint what a run stored.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Portable.h"
#include "engine/PrefStore.h"

namespace fw::testing {

class WriteLogPrefStore : public PrefStore {
public:
    std::vector<std::pair<std::string, std::int32_t>> intWrites;
    std::map<std::string, std::string> lastWritten;  // "i<int>", "f<float's bits>" or "s<text>"

    std::vector<std::int32_t> WritesOf(const std::string& key) const {
        std::vector<std::int32_t> out;
        for (auto& [k, v] : intWrites)
            if (k == key) out.push_back(v);
        return out;
    }

    void SetInt(const std::string& k, std::int32_t v) override {
        intWrites.emplace_back(k, v);
        lastWritten[k] = "i" + std::to_string(v);
        inner_->SetInt(k, v);
    }
    void SetFloat(const std::string& k, float v) override {
        lastWritten[k] = "f" + std::to_string(fw::BitCast<std::uint32_t>(v));
        inner_->SetFloat(k, v);
    }
    void SetString(const std::string& k, const std::string& v) override {
        lastWritten[k] = "s" + v;
        inner_->SetString(k, v);
    }
    std::int32_t GetInt(const std::string& k, std::int32_t d) const override { return inner_->GetInt(k, d); }
    float GetFloat(const std::string& k, float d) const override { return inner_->GetFloat(k, d); }
    std::string GetString(const std::string& k, const std::string& d) const override {
        return inner_->GetString(k, d);
    }
    bool HasKey(const std::string& k) const override { return inner_->HasKey(k); }

private:
    std::unique_ptr<PrefStore> inner_ = MakeMemoryPrefStore();
};

}  // namespace fw::testing
