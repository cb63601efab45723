// A web server on 127.0.0.1 inside the test process, on a port the system picks. Add routes to `http`
// first, then Start(). Nothing in the tests talks to any other address.
#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "engine/Engine.h"

namespace fw::testing {

class LocalWebServer {
public:
    httplib::Server http;

    ~LocalWebServer() { Stop(); }

    void Start() {
        // A proxy from the environment would carry loopback requests elsewhere.
        for (const char* name :
             {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(name);
        port_ = http.bind_to_any_port("127.0.0.1");  // listening from here on; early clients queue
        thread_ = std::thread([this] { http.listen_after_bind(); });
    }
    void Stop() {
        if (!thread_.joinable()) return;
        http.stop();
        thread_.join();
    }
    int port() const { return port_; }
    std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    int port_ = 0;
    std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens (it was free a moment ago).
inline int ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// Steps frames until `done` holds, for at most `wallSeconds` of real time: transfers take real time,
// which the engine's simulated frames do not.
inline bool FramesUntil(Engine& engine, const std::function<bool()>& done, double wallSeconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        engine.Step(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace fw::testing
