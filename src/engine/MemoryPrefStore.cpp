/*
 * Reads and writes preferences in a single map whose values remember their type. Each setter
 * replaces the key's old value together with its type, and the typed getters share one template
 * lookup.
 */
#include "engine/MemoryPrefStore.h"

namespace fw {

void MemoryPrefStore::SetInt(const std::string& key, std::int32_t value) { values_[key] = value; }
void MemoryPrefStore::SetFloat(const std::string& key, float value) { values_[key] = value; }
void MemoryPrefStore::SetString(const std::string& key, const std::string& value) { values_[key] = value; }

std::int32_t MemoryPrefStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
    // The default's type selects which stored type is accepted.
    return get(key, defaultValue);
}

float MemoryPrefStore::GetFloat(const std::string& key, float defaultValue) const {
    return get(key, defaultValue);
}

std::string MemoryPrefStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return get(key, defaultValue);
}

// True for a value of any type, so a getter of another type can still return its default.
bool MemoryPrefStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

std::unique_ptr<PrefStore> MakeMemoryPrefStore() { return std::make_unique<MemoryPrefStore>(); }

}  // namespace fw
