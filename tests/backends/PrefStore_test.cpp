/*
 * Checks the preference store through its interface, once for behaviour that the memory and SQLite
 * stores share and then for what only a file can do: survive a reopen, get moved aside when
 * unusable, and stay put when merely locked. The shared tests are parameterised by a factory, and
 * the recovery tests by a function that puts something unusable at the store's path. Many tests
 * open a store inside a block or destroy it explicitly, because it has to be closed before the
 * same path is read or opened again. Logged error lines are counted as part of the expected
 * result.
 */
#include "engine/PrefStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <random>

#include "backends/OpenPrefStore.h"
#include "engine/Log.h"
#include "engine/MemoryPrefStore.h"
#include "engine/Portable.h"
#include "support/SaveFiles.h"

namespace fs = std::filesystem;

namespace {

using fw::testing::RawConnection;
using fw::testing::TempDirTest;

// Floats are compared by bit pattern because == would call -0.0f equal to 0.0f and a NaN unequal
// to itself, so a lost sign or payload could not be checked with it.
std::uint32_t bits(float f) { return fw::BitCast<std::uint32_t>(f); }

// Replaces whatever file is at the path. Binary mode keeps the bytes unaltered, and the temporary
// stream closes at the end of the statement, so the data is on file when the caller goes on.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

const std::vector<std::int32_t> kInts = {0, -1, 1, std::numeric_limits<std::int32_t>::min(),
                                         std::numeric_limits<std::int32_t>::max()};
const std::vector<float> kFloats = {0.0f,
                                    -0.0f,
                                    0.1f,
                                    -3.4e38f,
                                    std::numeric_limits<float>::denorm_min(),
                                    std::numeric_limits<float>::infinity(),
                                    fw::BitCast<float>(0x7fc12345u)};  // NaN with a payload
// The explicit length of 10 keeps the bytes after the embedded NUL; built from the bare literal,
// the string would end after "nul".
const std::vector<std::string> kStrings = {"", "plain", std::string("nul\0inside", 10), "snö ☾ 狼",
                                           std::string(100000, 'x')};
// Each must stay a distinct key that is stored and found verbatim.
const std::vector<std::string> kOddKeys = {"",
                                           "key",
                                           "Key",
                                           "it's",
                                           "say \"hi\"",
                                           "'); DROP TABLE prefs; --",
                                           "?1",
                                           "%s%n",
                                           std::string("a\0b", 3),
                                           std::string("a\0c", 3),
                                           "狼/ü",
                                           std::string(5000, 'k')};

// ---- Behaviour every store shares -------------------------------------------------------------------

struct StoreKind {
    // Also becomes the test's name suffix, so it has to be unique within the suite and made of
    // letters, digits or underscores.
    const char* name;
    std::function<std::unique_ptr<fw::PrefStore>(const std::string& path)> open;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it,
// failures would show the struct's raw bytes.
void PrintTo(const StoreKind& kind, std::ostream* os) { *os << kind.name; }

class PrefStoreContract : public TempDirTest, public ::testing::WithParamInterface<StoreKind> {
protected:
    std::unique_ptr<fw::PrefStore> open() { return GetParam().open(path_); }
};

// All values are written before any is read, so keys that overwrite one another show up. The
// defaults 7, 7.0f and "d" are not among the stored values, so a lost key cannot pass as a hit.
TEST_P(PrefStoreContract, RoundTripsEveryValueExactly) {
    auto store = open();
    for (std::size_t i = 0; i < kInts.size(); ++i) store->SetInt("i" + std::to_string(i), kInts[i]);
    for (std::size_t i = 0; i < kFloats.size(); ++i) store->SetFloat("f" + std::to_string(i), kFloats[i]);
    for (std::size_t i = 0; i < kStrings.size(); ++i) store->SetString("s" + std::to_string(i), kStrings[i]);

    for (std::size_t i = 0; i < kInts.size(); ++i)
        EXPECT_EQ(store->GetInt("i" + std::to_string(i), 7), kInts[i]);
    for (std::size_t i = 0; i < kFloats.size(); ++i) {
        EXPECT_EQ(bits(store->GetFloat("f" + std::to_string(i), 7.0f)), bits(kFloats[i])) << i;
    }
    for (std::size_t i = 0; i < kStrings.size(); ++i) {
        EXPECT_EQ(store->GetString("s" + std::to_string(i), "d"), kStrings[i]) << i;
    }
    EXPECT_TRUE(fw::Log::ErrorLines().empty());
}

TEST_P(PrefStoreContract, MissingKeyGivesDefaultAndNoKey) {
    auto store = open();
    EXPECT_FALSE(store->HasKey("absent"));
    EXPECT_EQ(store->GetInt("absent"), 0);
    EXPECT_EQ(store->GetInt("absent", -9), -9);
    EXPECT_EQ(store->GetFloat("absent"), 0.0f);
    EXPECT_EQ(store->GetFloat("absent", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("absent"), "");
    EXPECT_EQ(store->GetString("absent", "dflt"), "dflt");
}

// Types are strict: an int 5 is read neither as 5.0f nor as "5", and the caller's default comes
// back instead.
TEST_P(PrefStoreContract, ReadingWithAnotherTypeGivesDefault) {
    auto store = open();
    store->SetInt("k", 5);
    EXPECT_EQ(store->GetFloat("k", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("k", "d"), "d");

    // Overwriting with another type replaces the old value, it does not sit beside it.
    store->SetString("k", "5");
    // The text "5" would parse as a number, so getting -1 from GetInt shows that no conversion
    // takes place.
    EXPECT_TRUE(store->HasKey("k"));
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetString("k"), "5");

    store->SetFloat("k", 5.0f);
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetString("k", "d"), "d");
    EXPECT_EQ(store->GetFloat("k"), 5.0f);
}

TEST_P(PrefStoreContract, OddKeysAreDistinctAndVerbatim) {
    auto store = open();
    // Each key's value comes from its index, so merged keys betray themselves: if case were
    // ignored, "Key" (102) would overwrite "key" (101) and the read of "key" would fail. Adding
    // 100 also keeps the first value apart from the default 0.
    for (std::size_t i = 0; i < kOddKeys.size(); ++i) store->SetInt(kOddKeys[i], static_cast<int>(i) + 100);
    for (std::size_t i = 0; i < kOddKeys.size(); ++i) {
        EXPECT_TRUE(store->HasKey(kOddKeys[i])) << i;
        EXPECT_EQ(store->GetInt(kOddKeys[i]), static_cast<int>(i) + 100) << i;
    }
    // Neither key was stored. "KEY" would be found if lookups ignored case, and "a" if keys were
    // cut at their NUL byte.
    EXPECT_FALSE(store->HasKey("KEY"));
    EXPECT_FALSE(store->HasKey("a"));
}

INSTANTIATE_TEST_SUITE_P(
    Stores, PrefStoreContract,
    ::testing::Values(StoreKind{"Memory", [](const std::string&) { return fw::MakeMemoryPrefStore(); }},
                      StoreKind{"Sqlite", [](const std::string& path) { return fw::OpenPrefStore(path); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The SQLite file ------------------------------------------------------------------------------

using SqlitePrefStoreTest = TempDirTest;

// The inner block destroys the first store, so everything read below has to come from the file.
TEST_F(SqlitePrefStoreTest, EverythingSurvivesReopen) {
    {
        auto store = fw::OpenPrefStore(path_);
        // The values repeat every four keys, so the last key, index 11, gets string 3, the one of
        // 100000 characters. The default "d" on reading tells a stored empty string from a missing
        // key.
        for (std::size_t i = 0; i < kOddKeys.size(); ++i)
            store->SetString(kOddKeys[i], kStrings[i % kStrings.size()]);
        store->SetInt("int", std::numeric_limits<std::int32_t>::min());
        store->SetFloat("float", kFloats.back());
        store->SetInt("retyped", 1);
        store->SetFloat("retyped", 2.0f);
    }
    auto store = fw::OpenPrefStore(path_);
    for (std::size_t i = 0; i < kOddKeys.size(); ++i) {
        EXPECT_EQ(store->GetString(kOddKeys[i], "d"), kStrings[i % kStrings.size()]) << i;
    }
    EXPECT_EQ(store->GetInt("int"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(bits(store->GetFloat("float")), bits(kFloats.back()));
    EXPECT_EQ(store->GetInt("retyped", -1), -1);
    EXPECT_EQ(store->GetFloat("retyped"), 2.0f);
    EXPECT_TRUE(fw::Log::ErrorLines().empty());
}

// Writes a real store big enough to span many pages and returns its bytes.
std::string healthyStoreBytes(const std::string& path) {
    {
        // The store is closed before its file is read back, so the returned bytes are those of a
        // finished database.
        auto store = fw::OpenPrefStore(path);
        // 200 values of 300 characters make about 60,000 bytes, enough that cutting the file in
        // half or damaging it from byte 4096 on hits stored data.
        for (int i = 0; i < 200; ++i)
            store->SetString("key" + std::to_string(i), std::string(300, 'a' + i % 26));
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The path is left free so that the caller can write its damaged copy there.
    fs::remove(path);
    return bytes;
}

struct BadFile {
    const char* name;
    std::function<void(const std::string& path)> make;
};
void PrintTo(const BadFile& file, std::ostream* os) { *os << file.name; }

class SqliteRecoveryTest : public TempDirTest, public ::testing::WithParamInterface<BadFile> {};

// Runs once per kind of bad file: the first open has to set the file aside and log exactly one
// error, and the second has to find what the fresh store wrote.
TEST_P(SqliteRecoveryTest, MovesFileAsideAndStartsFresh) {
    GetParam().make(path_);
    // The companion file has to move along with the database; left behind, it would sit beside the
    // fresh file under the name SQLite uses for that file's own log.
    writeFile(path_ + "-wal", "stale wal");
    {
        auto store = fw::OpenPrefStore(path_);
        // A fatal assertion, since the next line indexes the first entry.
        ASSERT_EQ(fw::Log::ErrorLines().size(), 1u);
        const std::string& line = fw::Log::ErrorLines()[0];
        EXPECT_NE(line.find(path_ + ".corrupt-1"), std::string::npos) << line;
        EXPECT_FALSE(store->HasKey("key1"));
        store->SetInt("after", 42);
    }
    EXPECT_TRUE(fs::exists(path_ + ".corrupt-1"));
    EXPECT_TRUE(fs::exists(path_ + ".corrupt-1-wal"));

    // The fresh store is a real file, not a memory fallback.
    fw::Log::Clear();
    auto store = fw::OpenPrefStore(path_);
    EXPECT_EQ(store->GetInt("after"), 42);
    EXPECT_TRUE(fw::Log::ErrorLines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    BadFiles, SqliteRecoveryTest,
    ::testing::Values(
        BadFile{"Garbage",
                [](const std::string& path) {
                    // The fixed seed gives the same garbage in every run.
                    std::mt19937 rng(7);
                    std::string bytes(8192, '\0');
                    for (char& c : bytes) c = static_cast<char>(rng());
                    writeFile(path, bytes);
                }},
        BadFile{"TextFile", [](const std::string& path) { writeFile(path, "volume=7\nname=wolf\n"); }},
        BadFile{"TruncatedToHalf",
                [](const std::string& path) {
                    const std::string bytes = healthyStoreBytes(path);
                    writeFile(path, bytes.substr(0, bytes.size() / 2));
                }},
        BadFile{"TruncatedInHeader",
                [](const std::string& path) { writeFile(path, healthyStoreBytes(path).substr(0, 60)); }},
        BadFile{"DamagedPages",
                [](const std::string& path) {
                    std::string bytes = healthyStoreBytes(path);
                    // The first 4096 bytes stay whole, header included, so the damage shows only
                    // when later parts of the file are read.
                    for (std::size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = '\x5a';
                    writeFile(path, bytes);
                }},
        BadFile{"Directory", [](const std::string& path) { fs::create_directory(path); }},
        BadFile{"ForeignTable",
                [](const std::string& path) {
                    // This is a valid SQLite database that has a prefs table with a different
                    // column, so only the table's layout can give it away.
                    sqlite3* db = nullptr;
                    sqlite3_open(path.c_str(), &db);
                    sqlite3_exec(db, "CREATE TABLE prefs(name TEXT); INSERT INTO prefs VALUES('x')", nullptr,
                                 nullptr, nullptr);
                    sqlite3_close(db);
                }}),
    [](const auto& info) { return std::string(info.param.name); });

// With .corrupt-1 already taken, the bad file has to go to .corrupt-2, and the older one must keep
// its content.
TEST_F(SqlitePrefStoreTest, RepeatedCorruptionTakesTheNextFreeName) {
    writeFile(path_ + ".corrupt-1", "older");
    writeFile(path_, "not a database, again");
    auto store = fw::OpenPrefStore(path_);
    EXPECT_TRUE(fs::exists(path_ + ".corrupt-2"));
    std::ifstream older(path_ + ".corrupt-1");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(older), {}), "older");
}

// The parent of the requested path is a regular file, so no database can be created there,
// whatever the user's permissions. The store still has to work, at the price of one logged error.
TEST_F(SqlitePrefStoreTest, UncreatableFileFallsBackToMemory) {
    writeFile(dir_ + "/plainfile", "x");
    auto store = fw::OpenPrefStore(dir_ + "/plainfile/prefs.db");
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(fw::Log::ErrorLines().size(), 1u);
    store->SetString("still", "works");
    EXPECT_EQ(store->GetString("still"), "works");
}

TEST_F(SqlitePrefStoreTest, FailedWriteStaysReadableForTheRun) {
    auto store = fw::OpenPrefStore(path_);
    store->SetInt("k", 1);
    RawConnection other(path_);
    // BEGIN IMMEDIATE takes SQLite's write lock, so the store's writes below fail while this
    // transaction is open.
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);

    store->SetInt("k", 5);
    EXPECT_EQ(fw::Log::ErrorLines().size(), 1u);
    EXPECT_EQ(store->GetInt("k"), 5);
    // A second failed write, of another type, has to replace the first one: the int 5 must no
    // longer be readable.
    store->SetString("k", "five");
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetString("k"), "five");

    ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);
    store->SetInt("k", 6);  // succeeds, and must not be shadowed by the failed value
    EXPECT_EQ(store->GetInt("k"), 6);
    // Closing the store drops anything it held in memory, so the 6 read next comes from the file.
    store.reset();
    EXPECT_EQ(fw::OpenPrefStore(path_)->GetInt("k"), 6);
}

TEST_F(SqlitePrefStoreTest, LockedFileIsNotMovedAside) {
    fw::OpenPrefStore(path_)->SetInt("k", 3);
    {
        RawConnection other(path_);
        // In WAL mode BEGIN EXCLUSIVE alone still lets readers in; the exclusive locking mode
        // shuts other connections out entirely. A busy file is not a corrupt one, so it must stay
        // under its name and be readable once this block ends.
        ASSERT_EQ(other.exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE"), SQLITE_OK);
        auto store = fw::OpenPrefStore(path_);
        EXPECT_EQ(fw::Log::ErrorLines().size(), 1u);
        EXPECT_FALSE(store->HasKey("k"));
        EXPECT_FALSE(fs::exists(path_ + ".corrupt-1"));
    }
    EXPECT_EQ(fw::OpenPrefStore(path_)->GetInt("k"), 3);
}

// ---- Data folder ----------------------------------------------------------------------------------

struct EnvVar {
    // Sets the variable, or unsets it for nullopt, until the object goes out of scope. The old
    // value is copied because setenv may invalidate the pointer that getenv returned.
    EnvVar(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    ~EnvVar() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    // Only the pointer is kept, so the name has to outlive the object; the callers here pass
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(SqlitePrefStoreTest, DataDirFollowsXdgElseHomeAndIsCreated) {
    struct Case {
        std::optional<std::string> xdg;
        std::string expected;
    };
    const Case cases[] = {
        {dir_ + "/xdg/deep", dir_ + "/xdg/deep/fangwood"},
        {std::nullopt, dir_ + "/home/.local/share/fangwood"},
        {"", dir_ + "/home/.local/share/fangwood"},
        {"relative/path", dir_ + "/home/.local/share/fangwood"},
    };
    EnvVar home("HOME", dir_ + "/home");
    for (const Case& c : cases) {
        // Lives for one pass, so each case starts from the outer value, while HOME stays
        // redirected for the whole loop. An unset, empty or relative value has to lead to the
        // folder under HOME.
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(fw::DefaultDataDir(), c.expected) << c.xdg.value_or("(unset)");
        EXPECT_TRUE(fs::is_directory(c.expected));
        // Three cases share this folder, so it is removed to make each of them create it anew.
        fs::remove_all(dir_ + "/home");
    }
    EXPECT_TRUE(fw::Log::ErrorLines().empty());
}

}  // namespace
