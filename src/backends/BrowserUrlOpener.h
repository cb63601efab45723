// Links from a browser tab open in a new tab, so the game keeps running in its own.
#pragma once

#include "engine/UrlOpener.h"

namespace fw {

class BrowserUrlOpener : public UrlOpener {
protected:
    // False when the browser refused the new tab (a pop-up blocker).
    bool Launch(const std::string& url) override;
};

}  // namespace fw
