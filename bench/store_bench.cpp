// One durable int write into a store of 100 keys: the SQLite store (at both sync levels) against the
// classic alternative of atomically rewriting a whole file. Files go to $FANGWOOD_BENCH_DIR or the temp
// folder; that must be a real disk, or fsync costs nothing and the figures mean little.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include "backends/SqlitePrefStore.h"
#include "engine/Portable.h"

namespace fs = std::filesystem;

namespace {

constexpr int kKeys = 100;
constexpr int kIntKeys = 34;  // the rest are split between floats and strings

std::string keyName(int i) { return "pref." + std::to_string(i); }

std::string makeBenchDir() {
    const char* base = std::getenv("FANGWOOD_BENCH_DIR");
    std::string tmpl =
        ((base && base[0]) ? fs::path(base) : fs::temp_directory_path()) / "fw-store-bench-XXXXXX";
    return mkdtemp(tmpl.data()) ? tmpl : std::string();
}

// Keeps everything in memory and makes each write durable by writing a temp file, fsyncing it and renaming
// it over the old one. (A directory fsync after the rename would make it slower still.)
class WholeFileStore {
public:
    explicit WholeFileStore(std::string path) : path_(std::move(path)), tmp_(path_ + ".tmp") {}

    void SetInt(const std::string& key, std::int32_t v) {
        values_[key] = v;
        save();
    }
    void SetFloat(const std::string& key, float v) {
        values_[key] = v;
        save();
    }
    void SetString(const std::string& key, const std::string& v) {
        values_[key] = v;
        save();
    }

private:
    void save() {
        std::string out;
        for (const auto& [key, value] : values_) {
            out += std::to_string(value.index()) + ' ' + std::to_string(key.size()) + ' ' + key + ' ';
            if (const auto* i = std::get_if<std::int32_t>(&value)) out += std::to_string(*i);
            if (const auto* f = std::get_if<float>(&value))
                out += std::to_string(fw::BitCast<std::uint32_t>(*f));
            if (const auto* s = std::get_if<std::string>(&value)) out += std::to_string(s->size()) + ' ' + *s;
            out += '\n';
        }
        const int fd = open(tmp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        bool ok = fd >= 0 && write(fd, out.data(), out.size()) == static_cast<ssize_t>(out.size());
        ok = fd >= 0 && fsync(fd) == 0 && ok;
        if (fd >= 0) close(fd);
        if (!ok || std::rename(tmp_.c_str(), path_.c_str()) != 0) std::abort();
    }

    std::string path_;
    std::string tmp_;
    std::map<std::string, std::variant<std::int32_t, float, std::string>> values_;
};

template <typename Store>
void fill(Store& store) {
    for (int i = 0; i < kKeys; ++i) {
        if (i < kIntKeys)
            store.SetInt(keyName(i), i);
        else if (i % 2)
            store.SetFloat(keyName(i), static_cast<float>(i) * 0.25f);
        else
            store.SetString(keyName(i), "value of " + keyName(i));
    }
}

// Wall-clock ns per write of each kind, for the ratio counters.
double gSqliteNs[2] = {0, 0};

template <typename Store>
double timeWrites(benchmark::State& state, Store& store) {
    std::int32_t n = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        store.SetInt(keyName(n % kIntKeys), n);
        ++n;
    }
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - begin;
    return state.iterations() ? elapsed.count() / static_cast<double>(state.iterations()) : 0;
}

void BM_SqliteSetInt(benchmark::State& state) {
    const auto sync = static_cast<fw::SqlitePrefStore::Sync>(state.range(0));
    const std::string dir = makeBenchDir();
    auto opened = fw::SqlitePrefStore::Open(dir + "/prefs.db", sync);
    if (dir.empty() || !opened.store) {
        state.SkipWithError("cannot create the store");
        return;
    }
    fill(*opened.store);
    gSqliteNs[state.range(0)] = timeWrites(state, *opened.store);
    state.SetLabel(sync == fw::SqlitePrefStore::Sync::PowerLoss ? "synchronous=FULL" : "synchronous=NORMAL");
    opened.store.reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_SqliteSetInt)
    ->Arg(static_cast<int>(fw::SqlitePrefStore::Sync::ProcessKill))
    ->Arg(static_cast<int>(fw::SqlitePrefStore::Sync::PowerLoss))
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// Registered last so the SQLite figures exist when the ratios are computed.
void BM_WholeFileRewrite(benchmark::State& state) {
    const std::string dir = makeBenchDir();
    if (dir.empty()) {
        state.SkipWithError("cannot create the bench folder");
        return;
    }
    WholeFileStore store(dir + "/prefs.txt");
    fill(store);
    const double ns = timeWrites(state, store);
    // How many times longer a rewrite takes than a SQLite write.
    if (gSqliteNs[0] > 0) state.counters["x_sqlite_normal"] = ns / gSqliteNs[0];
    if (gSqliteNs[1] > 0) state.counters["x_sqlite_full"] = ns / gSqliteNs[1];
    fs::remove_all(dir);
}
BENCHMARK(BM_WholeFileRewrite)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
