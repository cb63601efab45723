// Which addresses the game may fetch or hand to the desktop: plain web links only.
#pragma once

#include <string_view>

namespace fw {

// True for "http://" or "https://" (scheme in any case) followed by a host, with no spaces or control
// characters anywhere and at most 8 KiB long. Everything else (file:, javascript:, data:, intent:,
// schemeless text, an option-like "-x") is refused.
bool IsWebLink(std::string_view url);

// True for a bare service origin: a web link with nothing after the host and port but an optional "/".
bool IsWebOrigin(std::string_view url);

}  // namespace fw
