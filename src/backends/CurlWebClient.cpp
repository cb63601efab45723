#include "backends/CurlWebClient.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/WebLink.h"

namespace fw {

namespace {

struct Job {
    std::string url;
    bool post = false;
    std::string body;
    WebLimits limits;
    Async<WebReply> result;
};

struct Sink {
    std::string* body;
    std::size_t cap;
    bool overflow = false;
};

std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const std::size_t n = size * count;
    if (sink->body->size() + n > sink->cap) {
        sink->overflow = true;
        return 0;  // curl ends the transfer with a write error
    }
    sink->body->append(data, n);
    return n;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

std::string TooLarge(std::size_t cap) { return "reply larger than " + std::to_string(cap) + " bytes"; }

WebReply Perform(const Job& job, std::atomic<bool>& stopping) {
    WebReply reply;
    CURL* curl = curl_easy_init();
    if (!curl) {
        reply.error = "cannot start a web transfer";
        return reply;
    }
    char errorText[CURL_ERROR_SIZE] = {};
    Sink sink{&reply.body, job.limits.maxBytes};
    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A transfer that starts on https is not led back to plain http by a redirect.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR,
                     job.url.rfind("https://", 0) == 0 ? "https" : "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, job.limits.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, job.limits.totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.limits.maxBytes));
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Fangwood");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stopping);
    if (job.post) {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job.body.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
    }

    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    curl_easy_cleanup(curl);

    if (rc == CURLE_OK && reply.status >= 400) {
        reply.error = "HTTP error " + std::to_string(reply.status);
    } else if (sink.overflow || rc == CURLE_FILESIZE_EXCEEDED) {
        reply.error = TooLarge(job.limits.maxBytes);
    } else if (rc != CURLE_OK) {
        reply.error = errorText[0] ? errorText : curl_easy_strerror(rc);
    }
    reply.ok = reply.error.empty();
    if (!reply.ok) reply.body.clear();
    return reply;
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) Log::Error("libcurl did not initialise");
    });
}

}  // namespace

struct CurlWebClient::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    std::vector<std::pair<Async<WebReply>, WebReply>> finished;  // the inbox
    std::atomic<bool> stopping{false};

    void Run() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stopping || !jobs.empty(); });
                if (stopping) return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            WebReply reply = Perform(job, stopping);
            std::lock_guard lock(mutex);
            finished.emplace_back(std::move(job.result), std::move(reply));
        }
    }

    // Main thread.
    void Deliver() {
        std::vector<std::pair<Async<WebReply>, WebReply>> ready;
        {
            std::lock_guard lock(mutex);
            ready.swap(finished);
        }
        for (auto& [op, reply] : ready) op.Complete(std::move(reply));
    }
};

CurlWebClient::CurlWebClient(Engine& engine) : shared_(std::make_shared<Shared>()) {
    // The hook outlives this client inside the engine; once the client is gone it removes itself.
    auto id = std::make_shared<int>(0);
    std::weak_ptr<Shared> weak = shared_;
    *id = engine.AddDrawHook([weak, id, &engine] {
        if (auto s = weak.lock())
            s->Deliver();
        else
            engine.RemoveHook(*id);
    });
    worker_ = std::thread([s = shared_] { s->Run(); });
}

CurlWebClient::~CurlWebClient() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
    }
    shared_->wake.notify_all();
    worker_.join();
    shared_->Deliver();
    for (auto& job : shared_->jobs) job.result.Complete({false, 0, "web client shut down", {}});
    shared_->jobs.clear();
}

Async<WebReply> CurlWebClient::Queue(const std::string& url, bool post, std::string body,
                                     const WebLimits& limits) {
    if (!IsWebLink(url)) return Async<WebReply>::Completed({false, 0, "not an http or https address", {}});
    // On the first request, not at start: setting up TLS touches megabytes of the TLS libraries, and a
    // run with no web service configured never asks for anything.
    GlobalInit();
    Async<WebReply> result;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->jobs.push_back({url, post, std::move(body), limits, result});
    }
    shared_->wake.notify_one();
    return result;
}

Async<WebReply> CurlWebClient::PostForm(const std::string& url, const FormFields& fields,
                                        const WebLimits& limits) {
    return Queue(url, true, EncodeForm(fields), limits);
}

Async<WebReply> CurlWebClient::Get(const std::string& url, const WebLimits& limits) {
    return Queue(url, false, {}, limits);
}

}  // namespace fw
