// A memory store that also remembers every integer written, in order, so a case can see a value that
// was written and overwritten within one call.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/PrefStore.h"

namespace fw::testing {

class WriteLogPrefStore : public PrefStore {
public:
    std::vector<std::pair<std::string, std::int32_t>> intWrites;

    std::vector<std::int32_t> WritesOf(const std::string& key) const {
        std::vector<std::int32_t> out;
        for (auto& [k, v] : intWrites)
            if (k == key) out.push_back(v);
        return out;
    }

    void SetInt(const std::string& k, std::int32_t v) override {
        intWrites.emplace_back(k, v);
        inner_->SetInt(k, v);
    }
    void SetFloat(const std::string& k, float v) override { inner_->SetFloat(k, v); }
    void SetString(const std::string& k, const std::string& v) override { inner_->SetString(k, v); }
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
