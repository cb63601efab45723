// The browser's save: the data folder is an IndexedDB file system (IDBFS) that the page mounts and loads
// before the game starts (web/save.js); files written there live in memory until flushed to IndexedDB.
#pragma once

namespace fw {

inline constexpr const char* kBrowserSaveDir = "/save";

// Starts copying the data folder to IndexedDB. A flush asked for while one runs follows it, so the last
// write is always carried, and at most two run back to back however many writes there were.
void FlushBrowserSave();

}  // namespace fw
