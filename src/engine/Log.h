// Two logs. The debug log carries no behaviour and can be switched off for the rest of a run (the game
// does so at its first loading screen) unless a developer pinned it on; the error log reports real
// failures of the platform (a corrupt save, a missing file) and no switch silences it.
// Both keep the most recent lines in memory so tests can read them back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fw::Log {

// A view, so that a literal costs nothing while the debug log is off: some are written every frame.
void Debug(std::string_view line);
void Error(std::string_view line);

void SetDebugEnabled(bool enabled);
// Pinned, the debug log keeps its lines whatever SetDebugEnabled says: a developer's choice for a run.
void SetDebugPinned(bool pinned);
bool DebugEnabled();  // whether a debug line is kept now
// Echo debug lines to stderr as well (errors are always echoed).
void SetDebugEcho(bool echo);
void SetErrorEcho(bool echo);

// Lines captured since the last Clear, oldest first (at most 10,000 of each kind are kept).
const std::vector<std::string>& DebugLines();
const std::vector<std::string>& ErrorLines();
bool HasDebugLine(const std::string& line);
void Clear();

}  // namespace fw::Log
