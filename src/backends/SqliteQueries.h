// Statements the SQLite store and its file checks share.
#pragma once

#include <string>

#include "backends/SqlitePrefStore.h"

struct sqlite3;

namespace fw::sqlite_queries {

// Runs a statement that yields at most one interesting text row (a pragma's answer) and returns it.
int queryText(sqlite3* db, const char* sql, std::string& firstRow);
SqlitePrefStore::Identity readIdentity(sqlite3* db);
// Copies every page of `from` into `to` and leaves `to` a plain single file (no WAL beside it).
int copyDatabase(sqlite3* from, sqlite3* to);

}  // namespace fw::sqlite_queries
