/*
 * Encodes form fields and supplies the web clients that need no network. The null client answers
 * each call with the same failed reply. The scripted one sends both kinds of request through
 * Answer, which records the request, works out its reply and either completes it at once or keeps
 * it for CompleteHeld.
 */
#include "engine/WebClient.h"

#include "engine/Engine.h"

namespace fw {
namespace {

void AppendEscaped(std::string& out, const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (char c : text) {
        // Unsigned, so that a byte of 0x80 or above gives valid indexes into kHex: 0xE9 becomes
        // "%E9".
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
}

Async<WebReply> NoNetwork() { return Async<WebReply>::Completed({false, 0, "no web client installed", {}}); }

}  // namespace

std::string EncodeForm(const FormFields& fields) {
    std::string out;
    for (const auto& [key, value] : fields) {
        // Each earlier field leaves at least its '=', so even an empty key and value are followed
        // by a separator.
        if (!out.empty()) out += '&';
        AppendEscaped(out, key);
        out += '=';
        AppendEscaped(out, value);
    }
    return out;
}

Async<WebReply> NullWebClient::PostForm(const std::string&, const FormFields&, const WebLimits&) {
    return NoNetwork();
}
Async<WebReply> NullWebClient::Get(const std::string&, const WebLimits&) { return NoNetwork(); }

Async<WebReply> ScriptedWebClient::PostForm(const std::string& url, const FormFields& fields,
                                            const WebLimits&) {
    return Answer({"POST", url, fields});
}

Async<WebReply> ScriptedWebClient::Get(const std::string& url, const WebLimits&) {
    return Answer({"GET", url, {}});
}

Async<WebReply> ScriptedWebClient::Answer(Request request) {
    requests.push_back(request);
    // The reply is settled here even when it is held; changing `respond` later does not alter it.
    WebReply reply = respond ? respond(requests.back()) : WebReply{false, 0, "no scripted reply", {}};
    if (!holdReplies) return Async<WebReply>::Completed(std::move(reply));
    held_.emplace_back(Async<WebReply>(), std::move(reply));
    return held_.back().first;
}

void ScriptedWebClient::CompleteHeld() {
    // Takes the list out first, so a request held while these complete waits for the next call.
    auto held = std::move(held_);
    held_.clear();
    for (auto& [op, reply] : held) op.Complete(std::move(reply));
}

WebClient& Web() { return InstalledOr<NullWebClient>(&Services::web); }

}  // namespace fw
