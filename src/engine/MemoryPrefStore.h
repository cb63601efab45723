// Volatile PrefStore. Also serves as the SQLite store's overlay for values whose write failed.
#pragma once

#include <string>
#include <unordered_map>
#include <variant>

#include "engine/PrefStore.h"

namespace fw {

// Keeps each key's value as an integer, a float or a string, in memory for the object's lifetime.
class MemoryPrefStore final : public PrefStore {
public:
    void SetInt(const std::string& key, std::int32_t value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;

    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;

    bool HasKey(const std::string& key) const override;

private:
    using Value = std::variant<std::int32_t, float, std::string>;

    // Gives the default both for an absent key and for a value stored as another type. Nothing is
    // converted: after SetInt("a", 3), GetFloat("a", 1) gives 1.
    template <typename T>
    T get(const std::string& key, const T& defaultValue) const {
        auto it = values_.find(key);
        if (it == values_.end()) return defaultValue;
        // Null when the variant holds another type, where std::get would throw.
        const T* v = std::get_if<T>(&it->second);
        return v ? *v : defaultValue;
    }

    // One map for all types, so a key cannot hold an integer and a string at once.
    std::unordered_map<std::string, Value> values_;
};

}  // namespace fw
