// A save killed mid-play, then damaged in each way a disk, a copy tool or a sync client can damage it:
// the store opens with everything it held, or with its last backup and one error line, never with less
// and nothing said.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "backends/OpenPrefStore.h"
#include "backends/SqlitePrefStore.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace {

constexpr int kKeys = 30;
constexpr int kBefore = 100;  // values up to the safe point
constexpr int kAfter = 200;   // values written after it

std::string Text(int value) {
    return std::string(300, static_cast<char>('a' + value % 26)) + std::to_string(value);
}

// Plays into `dir`/prefs.db, a safe point in the middle, and copies the files as they stand (as a kill
// would leave them) to `snap`. Returns the WAL's size at the safe point.
std::uintmax_t PlayAndKill(const std::string& dir, const std::string& snap, int offset) {
    fs::create_directories(dir);
    fs::create_directories(snap);
    auto store = fw::OpenPrefStore(dir + "/prefs.db");
    for (int k = 0; k < kKeys; ++k) {
        store->SetInt("coins" + std::to_string(k), kBefore + offset);
        store->SetString("name" + std::to_string(k), Text(kBefore + offset));
    }
    const std::uintmax_t walAtSafePoint = fs::file_size(dir + "/prefs.db-wal");
    store->Checkpoint();
    for (int k = 0; k < kKeys; ++k) {
        store->SetInt("coins" + std::to_string(k), kAfter + offset);
        store->SetString("name" + std::to_string(k), Text(kAfter + offset));
    }
    for (const char* f : {"/prefs.db", "/prefs.db-wal", "/prefs.db-shm", "/prefs.db.backup"})
        fs::copy_file(dir + f, snap + f, fs::copy_options::overwrite_existing);
    return walAtSafePoint;
}

void Garble(const std::string& path, std::uintmax_t at, std::size_t n) {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(at));
    for (std::size_t i = 0; i < n; ++i) f.put(static_cast<char>(0xA5 ^ i));
}

struct Damage {
    const char* name;
    std::function<void(const std::string& db, std::uintmax_t walAtSafePoint, const std::string& otherWal)>
        apply;
};

const Damage kDamages[] = {
    {"none", [](auto&, auto, auto&) {}},
    {"WAL deleted", [](auto& db, auto, auto&) { fs::remove(db + "-wal"); }},
    {"WAL truncated",
     [](auto& db, auto at, auto&) { fs::resize_file(db + "-wal", 32 + (at - 32) / 2 / 4120 * 4120); }},
    {"WAL cut mid-frame", [](auto& db, auto at, auto&) { fs::resize_file(db + "-wal", at * 2 / 3 + 77); }},
    {"WAL header garbled", [](auto& db, auto, auto&) { Garble(db + "-wal", 8, 24); }},
    {"WAL frames garbled", [](auto& db, auto at, auto&) { Garble(db + "-wal", at / 2, 300); }},
    {"WAL frames garbled after the safe point",
     [](auto& db, auto at, auto&) { Garble(db + "-wal", at + (fs::file_size(db + "-wal") - at) / 2, 300); }},
    {"main file truncated to 0", [](auto& db, auto, auto&) { fs::resize_file(db, 0); }},
    {"main header garbled", [](auto& db, auto, auto&) { Garble(db, 0, 100); }},
    {"WAL of another save",
     [](auto& db, auto, auto& other) {
         fs::copy_file(other, db + "-wal", fs::copy_options::overwrite_existing);
     }},
    {"shm deleted", [](auto& db, auto, auto&) { fs::remove(db + "-shm"); }},
    {"shm garbled", [](auto& db, auto, auto&) { Garble(db + "-shm", 0, 200); }},
    {"backup deleted", [](auto& db, auto, auto&) { fs::remove(db + ".backup"); }},
};

class PrefStoreDamageTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "fw-prefs-damage-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        fw::Log::SetErrorEcho(false);
    }
    void TearDown() override {
        fw::Log::SetErrorEcho(true);
        fs::remove_all(dir_);
    }
    std::string dir_;
};

TEST_F(PrefStoreDamageTest, EveryDamageKeepsTheProgressOrRestoresTheBackupWithOneLine) {
    PlayAndKill(dir_ + "/other", dir_ + "/other-snap", 1);
    const std::string otherWal = dir_ + "/other-snap/prefs.db-wal";
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.name);
        const std::string snap = dir_ + "/snap-" + std::to_string(&d - kDamages);
        const std::uintmax_t walAt = PlayAndKill(dir_ + "/live", snap, 0);
        const std::string db = snap + "/prefs.db";
        d.apply(db, walAt, otherWal);

        fw::Log::Clear();
        auto store = fw::OpenPrefStore(db);
        // Each key holds what the safe point or the last write left (never less); anything short of the
        // last writes is said in one line.
        int latest = 0;
        for (int k = 0; k < kKeys; ++k) {
            const int c = store->GetInt("coins" + std::to_string(k), -1);
            EXPECT_TRUE(c == kBefore || c == kAfter) << "coins" << k << " = " << c << ": progress lost";
            const std::string name = store->GetString("name" + std::to_string(k));
            EXPECT_TRUE(name == Text(kBefore) || name == Text(kAfter)) << "name" << k;
            latest += (c == kAfter) + (name == Text(kAfter));
        }
        EXPECT_EQ(fw::Log::ErrorLines().size(), latest == 2 * kKeys ? 0u : 1u)
            << latest << " values hold the last writes";
        // The restored store is a real one that keeps writes and makes backups again.
        store->SetInt("after", 5);
        store->Checkpoint();
        store.reset();
        fw::Log::Clear();
        EXPECT_EQ(fw::OpenPrefStore(db)->GetInt("after"), 5);
        EXPECT_TRUE(fw::Log::ErrorLines().empty());
        fs::remove_all(dir_ + "/live");
    }
}

}  // namespace
