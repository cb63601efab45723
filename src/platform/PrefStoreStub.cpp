// Temporary memory-only store until the durable store lands.
#include <map>
#include <variant>

#include "platform/PrefStore.h"

namespace fw {
namespace {
// Holds each key's last written value together with its type; nothing outlives the object.
class Stub : public PrefStore {
public:
    void SetInt(const std::string& k, std::int32_t v) override { m_[k] = v; }
    void SetFloat(const std::string& k, float v) override { m_[k] = v; }
    void SetString(const std::string& k, const std::string& v) override { m_[k] = v; }
    std::int32_t GetInt(const std::string& k, std::int32_t d) const override { return get<std::int32_t>(k, d); }
    float GetFloat(const std::string& k, float d) const override { return get<float>(k, d); }
    std::string GetString(const std::string& k, const std::string& d) const override { return get<std::string>(k, d); }
    // True whatever type is stored, so a getter of another type can still return its default.
    bool HasKey(const std::string& k) const override { return m_.count(k) > 0; }

private:
    template <class T>
    T get(const std::string& k, T d) const {
        auto it = m_.find(k);
        if (it == m_.end()) return d;
        // No conversion between types: after SetInt("a", 3), GetFloat("a", 1) returns 1.
        if (auto* v = std::get_if<T>(&it->second)) return *v;
        return d;
    }
    std::map<std::string, std::variant<std::int32_t, float, std::string>> m_;
};
}  // namespace
std::unique_ptr<PrefStore> MakeMemoryPrefStore() { return std::make_unique<Stub>(); }
// The path is ignored: each call gives a new, empty store that shares nothing with earlier ones.
std::unique_ptr<PrefStore> OpenPrefStore(const std::string&) { return MakeMemoryPrefStore(); }
std::string DefaultDataDir() { return "."; }
}  // namespace fw
