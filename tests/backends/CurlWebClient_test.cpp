/*
 * Runs the web client against a real HTTP server on this machine and checks replies, failures,
 * timing and shutdown. The server's handlers run on threads of their own, while a request's result
 * reaches the test through the engine's frames, which Await keeps running. Handlers and tests
 * share the last body received, a counter of served posts and a flag that frees the slow handler.
 * The order of the fixture's members matters, because it decides what is torn down first.
 */
#include "backends/CurlWebClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "support/EngineTest.h"
#include "support/LocalWebServer.h"

namespace fw {
namespace {

class CurlWebClientTest : public testing::EngineTest {
protected:
    CurlWebClientTest() {
        server.http.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
            // The raw body is kept to check the encoding, while the answer returns field b as the
            // server decoded it. The counter goes up after the body is stored.
            received = req.body;
            ++served;
            res.set_content(req.get_param_value("b"), "text/plain");
        });
        server.http.Get("/status", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.get_param_value("code"));
            res.set_content("page", "text/plain");
        });
        server.http.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(10'000'000, 'x'), "application/octet-stream");
        });
        server.http.Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
            // No length announced: the cap must hold while the bytes arrive.
            res.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
                // 160 blocks of 64 KiB make 10 MiB, far above the 256 KiB cap the test sets. A
                // failed write ends the loop once the client has hung up.
                static const std::string block(64 * 1024, 'y');
                for (int i = 0; i < 160; ++i)
                    if (!sink.write(block.data(), block.size())) return false;
                sink.done();
                return true;
            });
        });
        // Sends the client from http to a local file, which it has to refuse even though the first
        // address was fine.
        server.http.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        server.http.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Holds the reply for up to 500 * 10 ms = 5 s, or until the fixture sets the flag.
            for (int i = 0; i < 500 && !release; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content("late", "text/plain");
        });
        server.Start();
    }
    // This body runs before the members are destroyed, so a handler still in /slow returns soon
    // and the server's stop need not sit out the 5 s.
    ~CurlWebClientTest() override { release = true; }

    WebReply Await(const Async<WebReply>& op) {
        EXPECT_TRUE(testing::FramesUntil(eng(), [&] { return op.IsDone(); }));
        return op.result();
    }

    std::string received;
    // Atomic because the test's thread and the server's threads both use them.
    std::atomic<bool> release{false};
    std::atomic<int> served{0};
    testing::LocalWebServer server;  // after what its handlers touch, so it stops first
    // Declared last and so destroyed first, while the server is still there.
    CurlWebClient client{eng()};
};

TEST_F(CurlWebClientTest, AFormPostSendsItsFieldsInOrderEncodedAndReturnsTheBody) {
    WebReply reply =
        Await(client.PostForm(server.origin() + "/form", {{"a", "1"}, {"b", "x y&z=ü"}, {"c", ""}}));
    EXPECT_TRUE(reply.ok) << reply.error;
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "x y&z=ü");
    // The space, & and = inside a value are escaped and ü becomes its two UTF-8 bytes, so the
    // value cannot be read as further fields. The empty field is still sent.
    EXPECT_EQ(received, "a=1&b=x%20y%26z%3D%C3%BC&c=");
}

TEST_F(CurlWebClientTest, FailuresEndAsFailedRepliesWithTheReason) {
    WebLimits small;
    // 256 * 1024 is the 262144 named in the expected errors.
    small.maxBytes = 256 * 1024;
    WebLimits impatient;
    impatient.totalTimeoutMs = 200;
    const std::string closed = "http://127.0.0.1:" + std::to_string(testing::ClosedPort());
    struct Case {
        std::string url;
        WebLimits limits;
        std::string error;  // the start of the reason
    } cases[] = {
        {closed + "/", {}, "Failed to connect"},
        {server.origin() + "/status?code=404", {}, "HTTP error 404"},
        {server.origin() + "/status?code=500", {}, "HTTP error 500"},
        {server.origin() + "/big", small, "reply larger than 262144 bytes"},
        {server.origin() + "/chunked", small, "reply larger than 262144 bytes"},
        {server.origin() + "/to-file", {}, "Protocol \"file\" not supported"},
        {server.origin() + "/slow", impatient, "Operation timed out"},
        {"file:///etc/passwd", {}, "not an http or https address"},
        {"ftp://127.0.0.1/", {}, "not an http or https address"},
    };
    for (const Case& c : cases) {
        WebReply reply = Await(client.Get(c.url, c.limits));
        EXPECT_FALSE(reply.ok) << c.url;
        // Only the start is compared, as the rest of the reason may carry details such as ports or
        // times.
        EXPECT_EQ(reply.error.rfind(c.error, 0), 0u) << c.url << ": " << reply.error;
        // The error pages do send a body, and the oversized replies part of one, but none of it
        // may reach the caller.
        EXPECT_TRUE(reply.body.empty()) << c.url;
    }
}

TEST_F(CurlWebClientTest, ResultsArriveOnlyInTheEnginesFrames) {
    auto op = client.PostForm(server.origin() + "/form", {{"b", "done"}});
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // This waits without running a frame. Using Await here would deliver the result and defeat the
    // check below.
    while (served == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the worker has had the reply
    EXPECT_FALSE(op.IsDone());
    EXPECT_EQ(Await(op).body, "done");
}

TEST_F(CurlWebClientTest, ShuttingDownFailsWhatIsInFlightOrQueuedWithoutWaitingForIt) {
    // A client of its own, so that the test can destroy it while the engine lives on.
    auto client2 = std::make_unique<CurlWebClient>(eng());
    auto inFlight = client2->Get(server.origin() + "/slow");
    auto queued = client2->Get(server.origin() + "/status?code=200");
    // Gives the first request time to reach the slow handler. The second waits behind it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto before = std::chrono::steady_clock::now();
    client2.reset();
    // curl looks at the abort flag about once a second while idle; the server would hold it 5 s.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(4));
    // No frame has run since the reset, so the client's destructor itself must have completed both
    // operations.
    ASSERT_TRUE(inFlight.IsDone());
    ASSERT_TRUE(queued.IsDone());
    EXPECT_FALSE(inFlight.result().ok);
    EXPECT_EQ(queued.result().error, "web client shut down");
    Frames(2);  // the engine's hook outlives the client and must not touch it
}

}  // namespace
}  // namespace fw
