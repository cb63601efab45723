// The save against what a machine does to it besides killing the game: a full disk, a file-size limit,
// a backup brought in from another save, a lost WAL, a safe point that cannot be marked, a second game.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "backends/OpenPrefStore.h"
#include "backends/SaveLock.h"
#include "backends/SqlitePrefStore.h"
#include "engine/Log.h"
#include "support/SaveFiles.h"

namespace fs = std::filesystem;

namespace {

bool Mentions(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string AllErrors() {
    std::string all;
    for (const std::string& line : fw::Log::ErrorLines()) all += line + "\n";
    return all;
}

// Looks for `tag` anywhere in the file names directly under `dir`, since files set aside get a
// numbered ending.
bool AnythingAside(const std::string& dir, const char* tag) {
    for (const auto& entry : fs::directory_iterator(dir))
        if (Mentions(entry.path().filename().string(), tag)) return true;
    return false;
}

using fw::testing::RawConnection;

// Tests that fill a disk or lower a process limit do so through InChild, because neither the mount
// nor the limit may outlast the test or reach the others in this process.
class PrefStoreFaultsTest : public fw::testing::TempDirTest {
protected:
    // A save with progress and a backup, closed cleanly (so its main file holds everything).
    void MakeSave(const std::string& path, int coins, int level) {
        auto store = fw::OpenPrefStore(path);
        store->SetInt("Money", coins);
        store->SetInt("levelNo", level);
        store->Checkpoint();
    }

    // Runs `body` in a child process; what it returns is a failure, an empty string a pass. With
    // `tmpfsKb`, the child first mounts a tmpfs of that size over the test's folder (in a user namespace
    // of its own, so no privilege is needed); where that cannot be done the case is skipped.
    void InChild(const std::function<std::string()>& body, int tmpfsKb = 0) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            // Exit code 77 is kept for a failed mount and becomes a skip in the parent; 0 is a
            // pass, 1 a failure and 2 a failure whose text could not be sent. _exit leaves without
            // flushing the stdio buffers copied by fork, which would print the parent's pending
            // output twice.
            if (tmpfsKb > 0 && !MountTmpfs(tmpfsKb)) _exit(77);
            const std::string failure = body();
            if (!failure.empty() && write(fds[1], failure.data(), failure.size()) < 0) _exit(2);
            _exit(failure.empty() ? 0 : 1);
        }
        // The parent has to drop its own write end before reading, or read would wait forever for
        // an end of file that cannot come.
        close(fds[1]);
        std::string failure;
        char buf[4096];
        for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
            failure.append(buf, static_cast<std::size_t>(n));
        close(fds[0]);
        int status = 0;
        // Waiting comes after the pipe is drained: a child with more text than the pipe holds
        // would block in write and never exit.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << "the child was killed by signal " << WTERMSIG(status);
        // The skip returns from InChild only, so a test should do nothing after calling it.
        if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no tmpfs can be mounted here";
        EXPECT_EQ(WEXITSTATUS(status), 0) << failure;
    }

    bool MountTmpfs(int kb) {
        if (geteuid() != 0) {
            // The ids are read before unshare, because in a new user namespace they show as the
            // overflow id until a mapping is written.
            const uid_t uid = geteuid();
            const gid_t gid = getegid();
            if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
            // The kernel refuses an unprivileged gid_map until setgroups is denied, so this comes
            // first. Each temporary stream closes at the end of its statement, which gets the text
            // written before the next step.
            std::ofstream("/proc/self/setgroups") << "deny";
            // For user 1000 the line is "0 1000 1": one id, 1000 outside, seen as root inside.
            std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
            std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
        } else if (unshare(CLONE_NEWNS) != 0) {
            return false;
        }
        // Mounts can be shared between namespaces. Making the whole tree private keeps the tmpfs
        // from also appearing in the parent's namespace.
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
        const std::string size = "size=" + std::to_string(kb) + "k";
        return mount("tmpfs", dir_.c_str(), "tmpfs", 0, size.c_str()) == 0;
    }
};

// Fills the file system under `dir` to the last byte; the filler goes when the disk is to have room.
void FillDisk(const std::string& dir) {
    // Whole blocks fill most of the space and single bytes take up what is left, until write
    // fails. Call it only on a small tmpfs, since on a real disk it would use up all the free
    // space.
    const int fd = open((dir + "/filler").c_str(), O_WRONLY | O_CREAT, 0644);
    char block[4096] = {};
    while (write(fd, block, sizeof block) > 0) {
    }
    while (write(fd, block, 1) > 0) {
    }
    close(fd);
}

TEST_F(PrefStoreFaultsTest, AFullDiskKeepsTheSaveSaysSoAndWritesOnceThereIsRoom) {
    InChild(
        [&]() -> std::string {
            // The save is made while there is still room, so the full disk is met on reopening.
            // Clearing the log afterwards leaves only what that reopening reports.
            MakeSave(path_, 4800, 25);
            FillDisk(dir_);
            fw::Log::Clear();
            auto store = fw::OpenPrefStore(path_);
            if (AnythingAside(dir_, ".corrupt")) return "the save was moved aside:\n" + AllErrors();
            if (store->GetInt("Money") != 4800 || store->GetInt("levelNo") != 25)
                return "the save's progress did not load:\n" + AllErrors();
            if (!Mentions(AllErrors(), "disk is full"))
                return "nothing said the disk is full:\n" + AllErrors();
            if (Mentions(AllErrors(), "corrupt")) return "a full disk was called corruption:\n" + AllErrors();

            // Play goes on in memory, a group whole, and safe points wait.
            {
                fw::PrefGroup purchase(*store);
                store->SetInt("Money", 4300);
                store->SetInt("BuyCar2", 1);
            }
            store->Checkpoint();
            if (store->GetInt("Money") != 4300 || store->GetInt("BuyCar2") != 1) return "play did not go on";
            // Once the filler is gone, one more write and the close give the store its chances to
            // write out what it kept in memory.
            fs::remove(dir_ + "/filler");
            store->SetInt("levelNo", 26);
            store.reset();

            // SqlitePrefStore::Open reports a failure as a null store with an error text.
            // OpenPrefStore hands back a working store even on a full disk, so it could hide a
            // save that does not open.
            auto reopened = fw::SqlitePrefStore::Open(path_);
            if (!reopened.store) return "the save does not reopen: " + reopened.error;
            if (reopened.store->GetInt("Money") != 4300 || reopened.store->GetInt("BuyCar2") != 1 ||
                reopened.store->GetInt("levelNo") != 26)
                return "what was played on the full disk was not written once there was room:\n" +
                       AllErrors();
            return "";
        },
        512);
}

TEST_F(PrefStoreFaultsTest, ANewSaveOnAFullDiskIsCreatedOnceThereIsRoomWithWhatWasPlayed) {
    InChild(
        [&]() -> std::string {
            // The disk is full before the save exists, so there is no file to load and play starts
            // in memory.
            FillDisk(dir_);
            auto store = fw::OpenPrefStore(path_);
            store->SetInt("Money", 300);
            store->Checkpoint();  // still no room
            if (store->GetInt("Money") != 300) return "play did not go on in memory";
            if (!Mentions(AllErrors(), "disk is full"))
                return "nothing said the disk is full:\n" + AllErrors();
            fs::remove(dir_ + "/filler");
            store->SetInt("levelNo", 2);
            store->Checkpoint();
            // Money was 300 while the disk was full and is 400 now; the reopened save must hold
            // 400, so the older value may not be written over it.
            store->SetInt("Money", 400);
            store.reset();
            auto reopened = fw::SqlitePrefStore::Open(path_);
            if (!reopened.store) return "no save was created: " + reopened.error;
            if (reopened.store->GetInt("Money") != 400 || reopened.store->GetInt("levelNo") != 2)
                return "what was played before there was room was not saved:\n" + AllErrors();
            return "";
        },
        256);
}

TEST_F(PrefStoreFaultsTest, AFileSizeLimitIsAFullDiskNotTheEndOfTheGame) {
    InChild([&]() -> std::string {
        // The limit is 49152 bytes for a file, while the loop stores 100 strings of 2000 bytes,
        // 200000 in all, so it is crossed well before the end. Passing it raises SIGXFSZ, which
        // kills a process by default; InChild would report that as a failure.
        const rlimit limit{48 * 1024, 48 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        auto store = fw::OpenPrefStore(path_);
        for (int i = 0; i < 100; ++i) store->SetString("page" + std::to_string(i), std::string(2000, 'w'));
        if (store->GetString("page99") != std::string(2000, 'w')) return "a write past the limit was lost";
        if (!Mentions(AllErrors(), "file-size limit"))
            return "nothing named the file-size limit:\n" + AllErrors();
        return "";
    });
}

TEST_F(PrefStoreFaultsTest, ABackupFromAnotherSaveNeverReplacesAnIntactSave) {
    MakeSave(path_, 4800, 25);
    MakeSave(dir_ + "/other.db", 1100, 12);
    // The other save's backup is intact, so only its origin tells it apart from this save's own.
    fs::copy_file(dir_ + "/other.db.backup", path_ + ".backup", fs::copy_options::overwrite_existing);
    fw::Log::Clear();

    auto store = fw::OpenPrefStore(path_);
    EXPECT_EQ(store->GetInt("Money"), 4800);
    EXPECT_EQ(store->GetInt("levelNo"), 25);
    ASSERT_EQ(fw::Log::ErrorLines().size(), 1u) << AllErrors();
    EXPECT_TRUE(Mentions(AllErrors(), "belongs to another save")) << AllErrors();
    EXPECT_TRUE(fs::exists(path_ + ".backup.foreign-1"));
    EXPECT_FALSE(AnythingAside(dir_, ".corrupt"));

    // The next safe point backs up this save again, and from then on the folder is quiet.
    store->Checkpoint();
    store.reset();
    fw::Log::Clear();
    EXPECT_EQ(fw::OpenPrefStore(path_)->GetInt("Money"), 4800);
    EXPECT_TRUE(fw::Log::ErrorLines().empty()) << AllErrors();
}

TEST_F(PrefStoreFaultsTest, ABackupFromAnotherSaveNeverReplacesASaveThatWasNeverClosed) {
    MakeSave(dir_ + "/other.db", 1100, 12);
    // Killed in every session: the save's id never reached its main file by a clean close.
    const auto killedCopy = [](const std::string& from, const std::string& to) {
        // Called while the store is still open, so the copy has the files as a kill would leave
        // them. A clean close would fold the WAL into the main file first.
        fs::create_directories(to);
        for (const char* f : {"/prefs.db", "/prefs.db-wal", "/prefs.db.backup"})
            if (fs::exists(from + f)) fs::copy_file(from + f, to + f, fs::copy_options::overwrite_existing);
    };
    {
        fs::create_directories(dir_ + "/live");
        auto store = fw::OpenPrefStore(dir_ + "/live/prefs.db");
        store->SetInt("Money", 4800);
        store->Checkpoint();
        store->SetInt("levelNo", 25);
        killedCopy(dir_ + "/live", dir_ + "/first");
    }
    {
        // The second session starts from the killed copy of the first and is itself copied while
        // open, so its save has been through two kills without a clean close.
        auto store = fw::OpenPrefStore(dir_ + "/first/prefs.db");
        store->SetInt("Money", 4900);
        killedCopy(dir_ + "/first", dir_ + "/second");
    }
    fs::copy_file(dir_ + "/other.db.backup", dir_ + "/second/prefs.db.backup",
                  fs::copy_options::overwrite_existing);
    fw::Log::Clear();
    auto store = fw::OpenPrefStore(dir_ + "/second/prefs.db");
    // 4900 comes from the second session and 25 from the first. The foreign backup would have
    // given 1100 and 12.
    EXPECT_EQ(store->GetInt("Money"), 4900) << AllErrors();
    EXPECT_EQ(store->GetInt("levelNo"), 25);
    EXPECT_TRUE(Mentions(AllErrors(), "belongs to another save")) << AllErrors();
}

TEST_F(PrefStoreFaultsTest, ALostWalWithNoUsableBackupSaysWhatWasLost) {
    const std::function<void(const std::string&)> backups[] = {
        [](const std::string& backup) { fs::remove(backup); },
        [](const std::string& backup) { std::ofstream(backup, std::ios::binary) << "garbled backup"; },
    };
    for (const auto& spoil : backups) {
        // The pointer difference is the case's index, 0 or 1, which also gives each case folders
        // of its own.
        SCOPED_TRACE(&spoil - backups);
        const std::string live = dir_ + "/live" + std::to_string(&spoil - backups);
        const std::string snap = live + "-snap";
        fs::create_directories(live);
        fs::create_directories(snap);
        {
            // Killed mid-play: everything it held is still in its WAL.
            auto store = fw::OpenPrefStore(live + "/prefs.db");
            store->SetInt("Money", 4800);
            store->Checkpoint();
            store->SetInt("levelNo", 25);
            // The WAL is left out of the copy on purpose, and the store is still open, so the main
            // file has not received the progress.
            for (const char* f : {"/prefs.db", "/prefs.db.backup"}) fs::copy_file(live + f, snap + f);
        }
        spoil(snap + "/prefs.db.backup");
        fw::Log::Clear();
        auto store = fw::OpenPrefStore(snap + "/prefs.db");
        // The store still opens, but empty; the single error line is what tells the player why.
        EXPECT_FALSE(store->HasKey("Money"));
        ASSERT_EQ(fw::Log::ErrorLines().size(), 1u) << AllErrors();
        EXPECT_TRUE(Mentions(AllErrors(), "WAL is missing")) << AllErrors();
        EXPECT_TRUE(Mentions(AllErrors(), "progress it held is lost")) << AllErrors();
    }
}

TEST_F(PrefStoreFaultsTest, AFailedGroupIsKeptWholeAndWrittenWholeLater) {
    auto store = fw::OpenPrefStore(path_);
    store->SetInt("Money", 600);
    RawConnection other(path_);
    // BEGIN IMMEDIATE takes the write lock at once without changing anything, so the store's
    // writes fail while others can still read.
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
    {
        fw::PrefGroup purchase(*store);
        store->SetInt("Money", 100);
        store->SetInt("BuyCar3", 1);
    }
    EXPECT_EQ(store->GetInt("Money"), 100);
    EXPECT_EQ(store->GetInt("BuyCar3"), 1);
    {
        // What the file holds meanwhile: all of the group or none of it.
        RawConnection reader(path_);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(reader.db, "SELECT count(*) FROM prefs WHERE key = 'BuyCar3'", -1, &stmt, nullptr);
        // count(*) yields one row even when nothing matches, so the 0 checked next is a real
        // answer and not a missing row.
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(stmt, 0), 0);
        sqlite3_finalize(stmt);
    }
    ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);
    // With the lock released, this write and the close let the group held in memory reach the file
    // along with the new value.
    store->SetInt("levelNo", 3);
    store.reset();
    auto reopened = fw::OpenPrefStore(path_);
    EXPECT_EQ(reopened->GetInt("Money"), 100);
    EXPECT_EQ(reopened->GetInt("BuyCar3"), 1);
    EXPECT_EQ(reopened->GetInt("levelNo"), 3);
}

TEST_F(PrefStoreFaultsTest, ASafePointThatCannotBeMarkedNamesTheRealError) {
    auto store = fw::OpenPrefStore(path_);
    store->SetInt("Money", 1);
    RawConnection other(path_);
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
    store->Checkpoint();
    ASSERT_EQ(fw::Log::ErrorLines().size(), 1u) << AllErrors();
    EXPECT_TRUE(Mentions(AllErrors(), "database is locked")) << AllErrors();
    // SQLite gives this text when a transaction is ended that never began, and "not an error" when
    // the last call succeeded. Either one would mean the message was read after a later step had
    // replaced the lock error.
    EXPECT_FALSE(Mentions(AllErrors(), "no transaction is active")) << AllErrors();
    EXPECT_FALSE(Mentions(AllErrors(), "not an error")) << AllErrors();
}

TEST_F(PrefStoreFaultsTest, TheSaveLockHoldsWhateverIsDeletedBesideTheSave) {
    std::string error;
    auto held = fw::SaveLock::Take(dir_, error);
    ASSERT_TRUE(held) << error;
    // This removes anything taking the lock may have put in the folder, yet the second Take must
    // still be refused, so the lock cannot rest on a file in there that could simply be created
    // anew.
    for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
    std::string second;
    EXPECT_FALSE(fw::SaveLock::Take(dir_, second));
    EXPECT_EQ(second, "in use");
    held.reset();
    EXPECT_TRUE(fw::SaveLock::Take(dir_, second)) << second;
}

}  // namespace
