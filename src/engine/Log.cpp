/*
 * Holds both logs in one process-wide state. A line is copied into its list and then, if the
 * matching echo flag is set, printed to stderr; the debug list takes it only while enabled or
 * pinned. The getters return references to the live lists, so lines logged later show up in them.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>

namespace fw::Log {
namespace {

constexpr std::size_t kMaxLines = 10000;

struct State {
    bool debugEnabled = true;
    bool debugPinned = false;
    bool debugEcho = false;
    bool errorEcho = true;
    std::vector<std::string> debug;
    std::vector<std::string> error;
};

State& state() {
    static State s;
    return s;
}

void keep(std::vector<std::string>& lines, std::string_view line) {
    // At 10,000 lines the oldest 5,000 go in one erase and 5,001 remain after the append. Dropping
    // a single line each time would shift the whole vector on every call.
    if (lines.size() >= kMaxLines) lines.erase(lines.begin(), lines.begin() + kMaxLines / 2);
    lines.emplace_back(line);
}

}  // namespace

void Debug(std::string_view line) {
    State& s = state();
    if (!s.debugEnabled && !s.debugPinned) return;
    keep(s.debug, line);
    if (s.debugEcho) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void Error(std::string_view line) {
    State& s = state();
    keep(s.error, line);
    if (s.errorEcho) std::fprintf(stderr, "error: %.*s\n", static_cast<int>(line.size()), line.data());
}

void SetDebugEnabled(bool enabled) { state().debugEnabled = enabled; }
void SetDebugPinned(bool pinned) { state().debugPinned = pinned; }
bool DebugEnabled() { return state().debugEnabled || state().debugPinned; }
void SetDebugEcho(bool echo) { state().debugEcho = echo; }
void SetErrorEcho(bool echo) { state().errorEcho = echo; }
const std::vector<std::string>& DebugLines() { return state().debug; }
const std::vector<std::string>& ErrorLines() { return state().error; }

bool HasDebugLine(const std::string& line) {
    const auto& lines = state().debug;
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

void Clear() {
    state().debug.clear();
    state().error.clear();
}

}  // namespace fw::Log
