/*
 * Decides whether a text is a web link, or a bare origin, by scanning its characters, without a
 * full URL parse. SchemeLength finds where the host begins and both checks work from that offset.
 * IsWebOrigin applies IsWebLink first, then narrows what may follow the scheme.
 */
#include "engine/WebLink.h"

#include <cctype>
#include <cstddef>

namespace fw {
namespace {

constexpr std::size_t kMaxLinkLength = 8192;

// Length of the "http://" or "https://" prefix, or 0.
std::size_t SchemeLength(std::string_view url) {
    auto starts = [url](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (starts("https://")) return 8;
    if (starts("http://")) return 7;
    return 0;
}

}  // namespace

bool IsWebLink(std::string_view url) {
    if (url.size() > kMaxLinkLength) return false;
    const std::size_t scheme = SchemeLength(url);
    if (scheme == 0 || scheme == url.size()) return false;
    const char first = url[scheme];
    if (first == '/' || first == '?' || first == '#' || first == ':' || first == '@') return false;
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

bool IsWebOrigin(std::string_view url) {
    if (!IsWebLink(url)) return false;
    std::string_view rest = url.substr(SchemeLength(url));
    if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    for (char c : rest) {
        const auto u = static_cast<unsigned char>(c);
        if (!(std::isalnum(u) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']')) return false;
    }
    return !rest.empty();
}

}  // namespace fw
