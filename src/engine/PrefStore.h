// Durable preference store: case-sensitive text keys, each holding one 32-bit int, 32-bit float or text.
// Writes are visible and durable at once; nothing is ever deleted. Reading a key stored with another
// type returns the caller's default. No call throws or crashes on a bad file; failures go to the error
// log. A store is not thread-safe: use it from one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace fw {

class PrefStore {
public:
    virtual ~PrefStore() = default;

    virtual void SetInt(const std::string& key, std::int32_t value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;

    virtual std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;

    virtual bool HasKey(const std::string& key) const = 0;

    // A safe point (a scene load): a store that keeps a backup brings it up to date here.
    virtual void Checkpoint() {}

    // Writes between BeginGroup and the matching EndGroup are made durable together, in one write, so a
    // kill leaves all of them or none; reads in between see them. Groups nest: the outermost one writes.
    // Use PrefGroup rather than calling these directly.
    virtual void BeginGroup() {}
    virtual void EndGroup() {}
};

// One group of writes for the scope: an action that moves coins, and what they bought, as one.
class PrefGroup {
public:
    explicit PrefGroup(PrefStore& store) : store_(store) { store_.BeginGroup(); }
    ~PrefGroup() { store_.EndGroup(); }
    PrefGroup(const PrefGroup&) = delete;
    PrefGroup& operator=(const PrefGroup&) = delete;

private:
    PrefStore& store_;
};

// Volatile store for tests and for a run that could not open its file.
std::unique_ptr<PrefStore> MakeMemoryPrefStore();

// `$XDG_DATA_HOME/fangwood`, else `$HOME/.local/share/fangwood`; created when missing.
std::string DefaultDataDir();

}  // namespace fw
