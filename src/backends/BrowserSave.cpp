/*
 * Syncs the in-memory files out to IndexedDB, one sync at a time, with the state kept on the
 * page's Module object.
 */
#include "backends/BrowserSave.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(void, fangwood_flush_save, (), {
    const save = Module.fangwoodSave || (Module.fangwoodSave = {running: false, again: false, flushes: 0});
    if (save.running) {
        save.again = true;
        return;
    }
    const run = function() {
        save.running = true;
        // Cleared before the sync starts, so a request arriving while it runs stays marked for the
        // callback.
        save.again = false;
        FS.syncfs(false, function(err) {
            save.running = false;
            save.flushes++;
            if (err) console.warn('fangwood: the save was not written to IndexedDB: ' + err);
            if (save.again) run();
        });
    };
    run();
});
// clang-format on

}  // namespace

namespace fw {

void FlushBrowserSave() { fangwood_flush_save(); }

}  // namespace fw
