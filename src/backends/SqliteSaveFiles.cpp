// The store's files besides the live one: its backup, its main file read alone, its WAL's soundness.
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "backends/SqlitePrefStore.h"
#include "backends/SqliteQueries.h"

namespace fw {
namespace sqlite_queries {

// Steps to the end even after the first row is taken, so an error on a later row is still
// returned, and a normal finish (SQLITE_DONE) becomes SQLITE_OK. With no rows `firstRow` keeps
// what it held, so callers pass it empty or check the code.
int queryText(sqlite3* db, const char* sql, std::string& firstRow) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    bool first = true;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW && first) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            firstRow = text ? text : "";
            first = false;
        }
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Each query stands alone: one that fails, say because the table is missing, leaves its field at
// the default. `text` is cleared in between so that a missing generation row cannot pick up the
// id's text.
SqlitePrefStore::Identity readIdentity(sqlite3* db) {
    SqlitePrefStore::Identity who;
    std::string text;
    if (queryText(db, "SELECT value FROM fw_meta WHERE name = 'id'", text) == SQLITE_OK) who.id = text;
    text.clear();
    if (queryText(db, "SELECT value FROM fw_meta WHERE name = 'generation'", text) == SQLITE_OK &&
        !text.empty())
        who.generation = std::atoll(text.c_str());
    text.clear();
    if (queryText(db, "SELECT count(*) FROM prefs", text) == SQLITE_OK) who.keys = std::atoll(text.c_str());
    return who;
}

// The source's header is copied with its pages, WAL mode included, hence the switch to DELETE at
// the end.
int copyDatabase(sqlite3* from, sqlite3* to) {
    sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
    // SQLite puts a failed init's error on the destination connection.
    if (!b) return sqlite3_errcode(to);
    int rc = sqlite3_backup_step(b, -1);
    // Finish must run even after a failed step, to release the backup; its result counts only when
    // the step copied everything (-1 asks for all pages at once).
    const int finish = sqlite3_backup_finish(b);
    if (rc == SQLITE_DONE) rc = finish;
    std::string mode;
    if (rc == SQLITE_OK) rc = queryText(to, "PRAGMA journal_mode=DELETE", mode);
    return rc;
}

}  // namespace sqlite_queries

using namespace sqlite_queries;

std::optional<SqlitePrefStore::Identity> SqlitePrefStore::ReadBackup(const std::string& backupPath,
                                                                     std::string& error) {
    struct stat st;
    if (stat(backupPath.c_str(), &st) != 0) {
        error = "no backup";
        return std::nullopt;
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(backupPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::string answer;
    if (rc == SQLITE_OK) rc = queryText(db, "PRAGMA quick_check", answer);
    std::optional<Identity> who;
    if (rc != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    } else if (answer != "ok") {
        error = "integrity check: " + answer;
    } else {
        who = readIdentity(db);
        // Without an id the backup could not be matched to a store, so it is refused even though
        // its pages are sound.
        if (who->id.empty()) {
            error = "backup without an id";
            who.reset();
        }
    }
    sqlite3_close_v2(db);
    return who;
}

std::optional<SqlitePrefStore::Identity> SqlitePrefStore::ReadMainFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string bytes;
    char buf[65536];
    for (std::size_t n; bytes.size() < (64u << 20) && (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
        bytes.append(buf, n);
    std::fclose(f);
    // 100 bytes is SQLite's header size, which also makes the writes to bytes 18 and 19 below safe
    // in range. The explicit length of 16 keeps the closing NUL in the comparison.
    if (bytes.size() < 100 || bytes.compare(0, 16, std::string("SQLite format 3\0", 16)) != 0)
        return std::nullopt;
    // Read as a rollback-journal file held in memory, so SQLite neither looks for nor replays the WAL.
    bytes[18] = bytes[19] = 1;
    // FREEONCLOSE makes SQLite release the image itself, so it has to come from SQLite's allocator
    // rather than from `bytes`.
    auto* image = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    if (!image) return std::nullopt;
    std::memcpy(image, bytes.data(), bytes.size());
    sqlite3* db = nullptr;
    std::optional<Identity> who;
    // This is the one path on which the image was never handed to SQLite, so it is freed here.
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_free(image);
    } else if (sqlite3_deserialize(db, "main", image, static_cast<sqlite3_int64>(bytes.size()),
                                   static_cast<sqlite3_int64>(bytes.size()),
                                   SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) ==
               SQLITE_OK) {
        who = readIdentity(db);  // (a failed deserialize frees the image itself)
    }
    sqlite3_close_v2(db);
    return who;
}

bool SqlitePrefStore::Restore(const std::string& from, const std::string& to, std::string& error) {
    sqlite3* src = nullptr;
    sqlite3* dst = nullptr;
    int rc = sqlite3_open_v2(from.c_str(), &src, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_open_v2(to.c_str(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) rc = copyDatabase(src, dst);
    // `dst` is null when the source did not open, so the message comes from whichever connection
    // was opened last.
    if (rc != SQLITE_OK) error = dst ? sqlite3_errmsg(dst) : src ? sqlite3_errmsg(src) : sqlite3_errstr(rc);
    sqlite3_close_v2(src);
    sqlite3_close_v2(dst);
    return rc == SQLITE_OK;
}

namespace {

// Reads a big-endian word whatever the host's order: bytes 37 7f 06 82 give 0x377f0682. Each byte
// is widened first so that the shift by 24 stays unsigned.
std::uint32_t Be32(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// SQLite's WAL checksum: pairs of 32-bit words in the byte order the magic number names.
void WalChecksum(bool bigEndian, const unsigned char* p, std::size_t n, std::uint32_t& s0,
                 std::uint32_t& s1) {
    // `s0` and `s1` carry on from the caller's values, and `s1` uses the `s0` just updated. From
    // 0, 0 the words 1, 2 give 1, 3, and then 3, 4 give 7, 14. Sums wrap at 32 bits.
    for (std::size_t i = 0; i + 8 <= n; i += 8) {
        std::uint32_t x0, x1;
        if (bigEndian) {
            x0 = Be32(p + i);
            x1 = Be32(p + i + 4);
        } else {
            std::memcpy(&x0, p + i, 4);
            std::memcpy(&x1, p + i + 4, 4);
        }
        s0 += x0 + s1;
        s1 += x1 + s0;
    }
}

}  // namespace

bool SqlitePrefStore::WalDamaged(const std::string& path, std::string& why) {
    std::FILE* f = std::fopen((path + "-wal").c_str(), "rb");
    if (!f) return false;
    std::string wal;
    char buf[65536];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) wal.append(buf, n);
    std::fclose(f);
    if (wal.size() < 32) return false;  // never written, or reset to nothing
    const auto* p = reinterpret_cast<const unsigned char*>(wal.data());
    const std::uint32_t magic = Be32(p);
    const std::uint32_t pageSize = Be32(p + 8);
    std::uint32_t s0 = 0, s1 = 0;
    // The mask drops the lowest bit, so 0x377f0682 and 0x377f0683 both pass; that bit then picks
    // the checksum's byte order.
    if ((magic & 0xfffffffe) != 0x377f0682) {
        why = "its WAL header is damaged";
        return true;
    }
    const bool big = magic & 1;
    WalChecksum(big, p, 24, s0, s1);
    // The sum over the first 24 bytes is stored in the 8 after them. The last test demands a power
    // of two: 4096 & 4095 is 0, while 1000 & 999 is 992.
    if (s0 != Be32(p + 24) || s1 != Be32(p + 28) || pageSize < 512 || pageSize > 65536 ||
        (pageSize & (pageSize - 1)) != 0) {
        why = "its WAL header is damaged";
        return true;
    }
    // With 4096-byte pages a frame takes 4120 bytes, so frames start at 32, 4152, 8272 and so on.
    // An incomplete frame at the end fails the loop's bound and is not examined.
    const std::size_t frame = 24 + pageSize;
    bool broken = false;
    for (std::size_t at = 32; at + frame <= wal.size(); at += frame) {
        const unsigned char* h = p + at;
        const bool ours = std::memcmp(h + 8, p + 16, 8) == 0;  // salts of this WAL generation
        // Checksums chain from frame to frame, so after a mismatch only the salts can be judged.
        // One later frame with this generation's salts proves the log went on past the break;
        // others are passed over.
        if (broken) {
            if (ours) {
                why = "frames in the middle of its WAL are damaged";
                return true;
            }
            continue;
        }
        if (!ours) break;  // the frames of an earlier generation: the log ends here
        // The sum covers the frame header's first 8 bytes and the page, leaving out the salts and
        // the stored sum. It continues from the frame before, or from the header for the first, so
        // frames must be taken in order.
        WalChecksum(big, h, 8, s0, s1);
        WalChecksum(big, h + 24, pageSize, s0, s1);
        if (s0 != Be32(h + 16) || s1 != Be32(h + 20)) broken = true;
    }
    // A bad frame with none of its generation after it also ends here, as the torn tail a kill can
    // leave.
    return false;
}

}  // namespace fw
