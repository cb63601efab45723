// The real web client: libcurl on one worker thread, transfers one after another in request order.
// Finished transfers wait in an inbox that a draw hook of the engine empties every frame, so results
// complete on the main thread and an awaiting sequence goes on in the next frame. TLS peers and host
// names are verified; only http and https are spoken, redirects included.
#pragma once

#include <memory>
#include <thread>

#include "engine/WebClient.h"

namespace fw {

class Engine;

class CurlWebClient : public WebClient {
public:
    explicit CurlWebClient(Engine& engine);
    // Aborts the transfer in flight, joins the worker and fails whatever had not finished.
    ~CurlWebClient() override;
    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;

    Async<WebReply> PostForm(const std::string& url, const FormFields& fields,
                             const WebLimits& limits = {}) override;
    Async<WebReply> Get(const std::string& url, const WebLimits& limits = {}) override;

    struct Shared;

private:
    Async<WebReply> Queue(const std::string& url, bool post, std::string body, const WebLimits& limits);

    std::shared_ptr<Shared> shared_;
    std::thread worker_;
};

}  // namespace fw
