// Shared by the save's tests: a fresh folder per case, and a second connection to a store file.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/Log.h"

namespace fw::testing {

// A fresh folder per case with `path_` the save in it; error lines are kept quiet and cleared.
class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "fw-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        path_ = dir_ + "/prefs.db";
        fw::Log::Clear();
        fw::Log::SetErrorEcho(false);
    }
    void TearDown() override {
        fw::Log::SetErrorEcho(true);
        std::error_code ec;
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(dir_, ec);
    }

    std::string dir_;
    std::string path_;
};

// Holds the write lock the way another instance of the game, or another program, mid-write would.
struct RawConnection {
    explicit RawConnection(const std::string& path) { sqlite3_open(path.c_str(), &db); }
    ~RawConnection() { sqlite3_close(db); }
    int exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    sqlite3* db = nullptr;
};

}  // namespace fw::testing
