// Front of the web: a form-encoded POST and a plain download. Transfers run off the main thread; the
// result arrives on the main thread as an Async a timed sequence can await. Only http and https
// addresses are fetched; a reply over its byte cap, a timeout, a refused connection or an HTTP status of
// 400 and above all end as a failed reply with the reason in `error`.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Async.h"

namespace fw {

using FormFields = std::vector<std::pair<std::string, std::string>>;  // sent in this order

struct WebLimits {
    long connectTimeoutMs = 10'000;
    long totalTimeoutMs = 30'000;
    std::size_t maxBytes = 256 * 1024;  // larger replies fail as too large
};

struct WebReply {
    bool ok = false;
    long status = 0;    // HTTP status; 0 when no reply came
    std::string error;  // why it failed; empty when ok
    std::string body;
};

class WebClient {
public:
    virtual ~WebClient() = default;
    virtual Async<WebReply> PostForm(const std::string& url, const FormFields& fields,
                                     const WebLimits& limits = {}) = 0;
    virtual Async<WebReply> Get(const std::string& url, const WebLimits& limits = {}) = 0;
};

// "a=1&b=x%20y": keys and values percent-encoded, fields in the given order.
std::string EncodeForm(const FormFields& fields);

// No network: every transfer fails at once.
class NullWebClient : public WebClient {
public:
    Async<WebReply> PostForm(const std::string& url, const FormFields& fields,
                             const WebLimits& limits) override;
    Async<WebReply> Get(const std::string& url, const WebLimits& limits) override;
};

// Test double: records each request and answers it through `respond` (a failed reply when unset),
// at once or, with `holdReplies`, when CompleteHeld() is called.
class ScriptedWebClient : public WebClient {
public:
    struct Request {
        std::string method;  // "POST" or "GET"
        std::string url;
        FormFields fields;
    };
    std::function<WebReply(const Request&)> respond;
    bool holdReplies = false;
    std::vector<Request> requests;

    Async<WebReply> PostForm(const std::string& url, const FormFields& fields,
                             const WebLimits& limits) override;
    Async<WebReply> Get(const std::string& url, const WebLimits& limits) override;
    void CompleteHeld();

private:
    Async<WebReply> Answer(Request request);
    std::vector<std::pair<Async<WebReply>, WebReply>> held_;
};

// The installed web client (engine().services.web) or a process-wide null one.
WebClient& Web();

}  // namespace fw
