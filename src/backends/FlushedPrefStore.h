// A store whose durable writes are only durable once something outside it copies them on (a browser
// keeps files in memory until they are synced to IndexedDB): `flush` runs after each write made outside
// a group and after each outermost group, so what the player earned survives a reload or a closed tab.
#pragma once

#include <functional>
#include <memory>

#include "engine/PrefStore.h"

namespace fw {

class FlushedPrefStore final : public PrefStore {
public:
    FlushedPrefStore(std::unique_ptr<PrefStore> inner, std::function<void()> flush);

    void SetInt(const std::string& key, std::int32_t value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    bool HasKey(const std::string& key) const override;
    void Checkpoint() override;
    void BeginGroup() override;
    void EndGroup() override;

private:
    void Written();

    std::unique_ptr<PrefStore> inner_;
    std::function<void()> flush_;
    int groups_ = 0;
};

}  // namespace fw
