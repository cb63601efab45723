// The browser's web client: the page's fetch (emscripten's Fetch API), in place of curl. Replies come
// back on the page's thread between frames, where the engine runs, so they complete there directly. The
// browser adds its own rules: a banner host on another origin must allow this one (CORS).
#pragma once

#include <memory>

#include "engine/WebClient.h"

namespace fw {

class BrowserWebClient : public WebClient {
public:
    BrowserWebClient();
    // Transfers still in flight complete as failed; their fetches are let go when they end.
    ~BrowserWebClient() override;
    BrowserWebClient(const BrowserWebClient&) = delete;
    BrowserWebClient& operator=(const BrowserWebClient&) = delete;

    Async<WebReply> PostForm(const std::string& url, const FormFields& fields,
                             const WebLimits& limits = {}) override;
    Async<WebReply> Get(const std::string& url, const WebLimits& limits = {}) override;

    struct Transfer;

private:
    Async<WebReply> Start(const std::string& url, bool post, std::string body, const WebLimits& limits);
    std::shared_ptr<bool> alive_;
};

}  // namespace fw
