/*
 * Carries web requests from the main thread to one worker and their results back. Queue stores a
 * Job with a copy of the Async handle it returns; Run takes jobs from the front, performs each
 * without holding the mutex and appends the outcome to finished, and Deliver completes the handles
 * on the main thread. The mutex guards jobs and finished, while stopping is atomic because the
 * progress callback reads it without the lock in the middle of a transfer. On shutdown the worker
 * is joined before the leftovers are completed.
 */
#include "backends/CurlWebClient.h"

#include <curl/curl.h>
#include <dlfcn.h>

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

// libcurl is opened on the first request rather than linked: it brings some thirty libraries (TLS,
// Kerberos, LDAP, SSH, ...) whose loading took about 9 ms of every start, and a run with no web service
// configured never asks for anything.
struct CurlApi {
    CURLcode (*globalInit)(long flags);
    CURL* (*init)();
    CURLcode (*setopt)(CURL*, CURLoption, ...);
    CURLcode (*perform)(CURL*);
    CURLcode (*getinfo)(CURL*, CURLINFO, ...);
    void (*cleanup)(CURL*);
    const char* (*strerror)(CURLcode);
};

// Casts the symbol to whatever pointer type the field has, so the field's declaration alone fixes
// the signature and must match libcurl's own.
template <typename F>
bool Bind(void* library, const char* name, F& fn) {
    fn = reinterpret_cast<F>(dlsym(library, name));
    return fn != nullptr;
}

// Why libcurl could not be opened or set up, once a worker has tried; the log is the main thread's, so
// the client writes it there.
std::atomic<const char*> g_curlFailure{nullptr};

// Null when libcurl cannot be opened or set up (see g_curlFailure). Opened on the worker, so that the
// loading never holds up a frame.
const CurlApi* Curl() {
    // The static initialiser runs once, even with several threads calling. A failure is kept as
    // null too, so later requests fail at once instead of trying to open the library again.
    static const CurlApi* api = []() -> const CurlApi* {
        void* library = nullptr;
        for (const char* name : {"libcurl.so.4", "libcurl-gnutls.so.4"})
            if ((library = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
        if (!library) {
            // The failure texts are string literals, so the bare pointer stays valid when the main
            // thread reads it later.
            g_curlFailure = "libcurl cannot be opened: web requests fail";
            return nullptr;
        }
        static CurlApi found;
        if (!Bind(library, "curl_global_init", found.globalInit) ||
            !Bind(library, "curl_easy_init", found.init) ||
            !Bind(library, "curl_easy_setopt", found.setopt) ||
            !Bind(library, "curl_easy_perform", found.perform) ||
            !Bind(library, "curl_easy_getinfo", found.getinfo) ||
            !Bind(library, "curl_easy_cleanup", found.cleanup) ||
            !Bind(library, "curl_easy_strerror", found.strerror)) {
            g_curlFailure = "libcurl lacks a function the web client needs: web requests fail";
            return nullptr;
        }
        if (found.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            g_curlFailure = "libcurl did not initialise: web requests fail";
            return nullptr;
        }
        return &found;
    }();
    return api;
}

struct Job {
    std::string url;
    bool post = false;
    std::string body;
    WebLimits limits;
    Async<WebReply> result;
};

// Where a transfer's reply goes. The overflow flag tells a stop at the cap from other write
// errors, which curl reports with the same code.
struct Sink {
    std::string* body;
    std::size_t cap;
    bool overflow = false;
};

// The cap itself is still allowed: with a cap of 100 and 90 bytes held, a block of 10 is appended
// and one of 11 is refused whole.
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

// A non-zero return makes curl abort the transfer, which lets the destructor join the worker
// without waiting for the transfer's timeout.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

std::string TooLarge(std::size_t cap) { return "reply larger than " + std::to_string(cap) + " bytes"; }

WebReply Perform(const Job& job, std::atomic<bool>& stopping) {
    WebReply reply;
    const CurlApi* api = Curl();
    if (!api) {
        reply.error = "web transfers are not available";
        return reply;
    }
    const CurlApi& c = *api;
    CURL* curl = c.init();
    if (!curl) {
        reply.error = "cannot start a web transfer";
        return reply;
    }
    // Zeroed so that an empty text means curl wrote no details. Like sink, it is handed to curl by
    // address and has to live until the transfer is over.
    char errorText[CURL_ERROR_SIZE] = {};
    Sink sink{&reply.body, job.limits.maxBytes};
    c.setopt(curl, CURLOPT_URL, job.url.c_str());
    c.setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    // Keeps curl from using signals for its timeouts, which does not work reliably with several
    // threads.
    c.setopt(curl, CURLOPT_NOSIGNAL, 1L);
    c.setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A transfer that starts on https is not led back to plain http by a redirect.
    c.setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, job.url.rfind("https://", 0) == 0 ? "https" : "http,https");
    c.setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    c.setopt(curl, CURLOPT_MAXREDIRS, 5L);
    c.setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    c.setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    c.setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, job.limits.connectTimeoutMs);
    c.setopt(curl, CURLOPT_TIMEOUT_MS, job.limits.totalTimeoutMs);
    // Refuses a reply early when the server announces its length; the cap in Write covers replies
    // that come without one.
    c.setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.limits.maxBytes));
    c.setopt(curl, CURLOPT_USERAGENT, "Fangwood");
    c.setopt(curl, CURLOPT_WRITEFUNCTION, Write);
    c.setopt(curl, CURLOPT_WRITEDATA, &sink);
    // Curl leaves the progress callback off by default, and without it stopping would not be
    // noticed during a transfer.
    c.setopt(curl, CURLOPT_NOPROGRESS, 0L);
    c.setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    c.setopt(curl, CURLOPT_XFERINFODATA, &stopping);
    if (job.post) {
        // Curl keeps this pointer and does not copy the data, so job.body must stay unchanged
        // until perform returns. The explicit size lets a body contain zero bytes.
        c.setopt(curl, CURLOPT_POSTFIELDS, job.body.c_str());
        c.setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
    }

    const CURLcode rc = c.perform(curl);
    c.getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    c.cleanup(curl);

    // Curl counts a finished 404 as a success, so the status is checked here. An error page that
    // exceeds the cap has a failing rc and is reported as too large instead.
    if (rc == CURLE_OK && reply.status >= 400) {
        reply.error = "HTTP error " + std::to_string(reply.status);
    } else if (sink.overflow || rc == CURLE_FILESIZE_EXCEEDED) {
        reply.error = TooLarge(job.limits.maxBytes);
    } else if (rc != CURLE_OK) {
        reply.error = errorText[0] ? errorText : c.strerror(rc);
    }
    reply.ok = reply.error.empty();
    // A failed transfer may have left part of a reply or an error page here; callers get an empty
    // body with the error.
    if (!reply.ok) reply.body.clear();
    return reply;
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
                // The condition also covers a notification sent before the wait began. Testing
                // stopping ahead of the queue leaves unstarted jobs in place for the destructor to
                // fail.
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
        // Static, so the failure is logged once per process, however many clients are made.
        static std::atomic<bool> failureLogged{false};
        if (const char* failure = g_curlFailure.load(); failure && !failureLogged.exchange(true))
            Log::Error(failure);
        std::vector<std::pair<Async<WebReply>, WebReply>> ready;
        {
            std::lock_guard lock(mutex);
            // Only the swap happens under the lock. Code set off by a completion could then call
            // Queue, which takes the same non-recursive mutex.
            ready.swap(finished);
        }
        for (auto& [op, reply] : ready) op.Complete(std::move(reply));
    }
};

CurlWebClient::CurlWebClient(Engine& engine) : shared_(std::make_shared<Shared>()) {
    // The hook outlives this client inside the engine; once the client is gone it removes itself.
    auto id = std::make_shared<int>(0);
    // Weak, so the hook does not keep the state alive. The id sits in a shared int because it is
    // known only after the lambda has been built.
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
        // Set under the mutex, or the worker could test its condition, miss the change and then
        // sleep through the notification.
        std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
    }
    shared_->wake.notify_all();
    worker_.join();
    // Hands out results that had not reached a frame, the aborted transfer's among them. With the
    // worker joined, the jobs below need no lock.
    shared_->Deliver();
    for (auto& job : shared_->jobs) job.result.Complete({false, 0, "web client shut down", {}});
    shared_->jobs.clear();
}

Async<WebReply> CurlWebClient::Queue(const std::string& url, bool post, std::string body,
                                     const WebLimits& limits) {
    // A refused address never reaches the worker; the caller gets a handle that is already
    // complete.
    if (!IsWebLink(url)) return Async<WebReply>::Completed({false, 0, "not an http or https address", {}});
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
