/*
 * Wraps another store, passing each call on to it and running the flush callback after writes.
 * Outside a group a write flushes at once; inside one, flushing waits for the outermost EndGroup.
 */
#include "backends/FlushedPrefStore.h"

#include <utility>

namespace fw {

FlushedPrefStore::FlushedPrefStore(std::unique_ptr<PrefStore> inner, std::function<void()> flush)
    : inner_(std::move(inner)), flush_(std::move(flush)) {}

void FlushedPrefStore::SetInt(const std::string& key, std::int32_t value) {
    inner_->SetInt(key, value);
    Written();
}
void FlushedPrefStore::SetFloat(const std::string& key, float value) {
    inner_->SetFloat(key, value);
    Written();
}
void FlushedPrefStore::SetString(const std::string& key, const std::string& value) {
    inner_->SetString(key, value);
    Written();
}
std::int32_t FlushedPrefStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
    return inner_->GetInt(key, defaultValue);
}
float FlushedPrefStore::GetFloat(const std::string& key, float defaultValue) const {
    return inner_->GetFloat(key, defaultValue);
}
std::string FlushedPrefStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return inner_->GetString(key, defaultValue);
}
bool FlushedPrefStore::HasKey(const std::string& key) const { return inner_->HasKey(key); }

// A checkpoint may rewrite the backup, which is a file too.
void FlushedPrefStore::Checkpoint() {
    inner_->Checkpoint();
    Written();
}

void FlushedPrefStore::BeginGroup() {
    ++groups_;
    inner_->BeginGroup();
}

void FlushedPrefStore::EndGroup() {
    // Ended first, so that the flush comes after the inner store has closed its group.
    inner_->EndGroup();
    // Lowered before Written looks at it: with two groups open, the first end leaves 1 and does
    // not flush, the second leaves 0 and does. An unmatched end keeps the count at 0.
    if (groups_ > 0) --groups_;
    Written();
}

void FlushedPrefStore::Written() {
    if (groups_ == 0 && flush_) flush_();
}

}  // namespace fw
