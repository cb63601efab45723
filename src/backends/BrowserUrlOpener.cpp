#include "backends/BrowserUrlOpener.h"

#include <emscripten.h>

namespace {

// The new page gets no handle on the game's window. (With "noopener" asked for, window.open answers null
// even when the tab opened, so a blocked pop-up could not be told apart.)
// clang-format off
EM_JS(int, fangwood_open_tab, (const char* url), {
    const tab = window.open(UTF8ToString(url), '_blank');
    if (!tab) return 0;
    tab.opener = null;
    return 1;
});
// clang-format on

}  // namespace

namespace fw {

bool BrowserUrlOpener::Launch(const std::string& url) { return fangwood_open_tab(url.c_str()) != 0; }

}  // namespace fw
