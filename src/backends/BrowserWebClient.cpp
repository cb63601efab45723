/*
 * Turns web requests into emscripten fetches whose callback completes the caller's result. Both
 * public calls go through Start, which puts what a request needs into a heap Transfer and hands it
 * to the fetch as userData; Done takes it back, fills in the reply and frees it. Start returns
 * while the fetch is still running, except for a refused address, whose result is complete at
 * once.
 */
#include "backends/BrowserWebClient.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <utility>

#include "engine/WebLink.h"

namespace fw {

struct BrowserWebClient::Transfer {
    Async<WebReply> result;
    std::string body;  // held until the fetch has taken it
    std::size_t maxBytes = 0;
    std::shared_ptr<bool> alive;

    // Serves success and error alike, so the outcome is judged from the status and size; the
    // unique_ptr takes back the ownership that Start released.
    static void Done(emscripten_fetch_t* fetch) {
        std::unique_ptr<Transfer> t(static_cast<Transfer*>(fetch->userData));
        WebReply reply;
        reply.status = fetch->status;
        if (fetch->status == 0) {
            reply.error = "no reply (refused, timed out or not allowed across origins)";
        } else if (fetch->status >= 400) {
            reply.error = "HTTP status " + std::to_string(fetch->status);
        } else if (fetch->numBytes > t->maxBytes) {
            reply.error = "reply larger than " + std::to_string(t->maxBytes) + " bytes";
        } else {
            reply.ok = true;
            // Copied out before the close below, which frees the fetch's data.
            reply.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        }
        emscripten_fetch_close(fetch);
        t->result.Complete(std::move(reply));
    }
};

BrowserWebClient::BrowserWebClient() : alive_(std::make_shared<bool>(true)) {}
BrowserWebClient::~BrowserWebClient() { *alive_ = false; }

Async<WebReply> BrowserWebClient::Start(const std::string& url, bool post, std::string body,
                                        const WebLimits& limits) {
    if (!IsWebLink(url)) return Async<WebReply>::Completed({false, 0, "not an http or https address", {}});
    auto t = std::make_unique<Transfer>();
    t->body = std::move(body);
    t->maxBytes = limits.maxBytes;
    t->alive = alive_;
    // Copied while t still owns the transfer; after release() below, t is null.
    Async<WebReply> result = t->result;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, post ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(limits.totalTimeoutMs);
    // Names and values alternate up to the closing null; static, so the array outlives this call.
    static const char* const kFormHeaders[] = {"Content-Type", "application/x-www-form-urlencoded", nullptr};
    if (post) {
        attr.requestHeaders = kFormHeaders;
        // Points into the Transfer's own string, so the bytes stay valid after Start returns.
        attr.requestData = t->body.data();
        attr.requestDataSize = t->body.size();
    }
    attr.onsuccess = &Transfer::Done;
    attr.onerror = &Transfer::Done;
    attr.userData = t.release();
    emscripten_fetch(&attr, url.c_str());
    return result;
}

Async<WebReply> BrowserWebClient::PostForm(const std::string& url, const FormFields& fields,
                                           const WebLimits& limits) {
    return Start(url, true, EncodeForm(fields), limits);
}

Async<WebReply> BrowserWebClient::Get(const std::string& url, const WebLimits& limits) {
    return Start(url, false, {}, limits);
}

}  // namespace fw
