/*
 * Judges addresses purely by their characters, with no name lookup and no stored state. IsWebLink
 * is the looser test: scheme, length, first host character and forbidden bytes. IsWebOrigin runs
 * it first, so it can cut off the scheme knowing that something follows, then splits host from
 * port and hands the host to IsHostName or the bracketed part to IsIpv6.
 */
#include "engine/WebLink.h"

#include <cctype>
#include <charconv>
#include <cstddef>

namespace fw {
namespace {

constexpr std::size_t kMaxLinkLength = 8192;

// Length of the "http://" or "https://" prefix, or 0.
std::size_t SchemeLength(std::string_view url) {
    // Only the address is lowered, so a prefix passed in must already be lower case.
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
        // Where char is signed, bytes from 0x80 up would turn negative and be refused below as
        // control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

namespace {

bool AllOf(std::string_view s, int (*pred)(int)) {
    for (char c : s)
        if (!pred(static_cast<unsigned char>(c))) return false;
    return !s.empty();
}

// A DNS name or dotted IPv4 address: dot-separated labels of letters, digits and inner hyphens.
bool IsHostName(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    for (std::size_t at = 0;;) {
        const std::size_t dot = host.find('.', at);
        const std::string_view label = host.substr(at, dot == std::string_view::npos ? host.npos : dot - at);
        // An empty label covers "a..b" and also a trailing dot: for "a." the next search starts at
        // the end and yields nothing.
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
        for (char c : label)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
        if (dot == std::string_view::npos) return true;
        at = dot + 1;
    }
}

// An IPv6 literal's inside: hex groups and colons (an IPv4 tail allowed), at most one "::".
bool IsIpv6(std::string_view inside) {
    if (inside.size() < 2 || inside.size() > 45) return false;
    int colons = 0;
    for (char c : inside) {
        const auto u = static_cast<unsigned char>(c);
        if (!(std::isxdigit(u) || c == ':' || c == '.')) return false;
        colons += c == ':';
    }
    const std::size_t gap = inside.find("::");
    // Eight full groups have 7 colons and "::" alone has 2. Searching from gap + 1 lets the
    // matches overlap, so ":::" counts as two gaps and is refused.
    return colons >= 2 && colons <= 7 &&
           (gap == std::string_view::npos || inside.find("::", gap + 1) == inside.npos);
}

}  // namespace

// scheme://host[:port][/]: a name, an IPv4 address or a bracketed IPv6 one, and a port of 1 to 65535.
bool IsWebOrigin(std::string_view url) {
    if (!IsWebLink(url)) return false;
    std::string_view rest = url.substr(SchemeLength(url));
    if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    std::string_view host = rest, port;
    if (!rest.empty() && rest.front() == '[') {
        const std::size_t close = rest.find(']');
        if (close == std::string_view::npos || !IsIpv6(rest.substr(1, close - 1))) return false;
        // An empty host marks the bracketed form, already checked, so the name test below skips
        // it.
        host = {};
        const std::string_view after = rest.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return false;
            port = after.substr(1);
            if (port.empty()) return false;
        }
    } else if (const std::size_t colon = rest.find(':'); colon != std::string_view::npos) {
        host = rest.substr(0, colon);
        port = rest.substr(colon + 1);
        if (port.empty()) return false;
    }
    // Paths and user names fail here too, since no label may hold '/' or '@'.
    if (!host.empty() && !IsHostName(host)) return false;
    if (host.empty() && rest.front() != '[') return false;
    if (!port.empty()) {
        // Five digits at most keep the value within int; "70000" gets through to the range test
        // and fails there.
        if (port.size() > 5 || !AllOf(port, std::isdigit)) return false;
        int number = 0;
        std::from_chars(port.data(), port.data() + port.size(), number);
        if (number < 1 || number > 65535) return false;
    }
    return true;
}

}  // namespace fw
