// A writer process is SIGKILLed at random moments; every write it saw return must survive, and the file
// must always reopen without recovery.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>

#include "backends/OpenPrefStore.h"
#include "backends/SqlitePrefStore.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"

namespace fs = std::filesystem;

namespace {

constexpr int kKeys = 6;  // two of each type, written in turn
constexpr int kKills = 120;

std::string keyName(int k) { return "counter." + std::to_string(k); }

// Some values spill onto overflow pages so a kill can land mid multi-page commit.
// Built piecewise: "n" + std::to_string(c) trips a false -Wrestrict in GCC 12 at -O3.
std::string textFor(std::uint32_t c) {
    std::string s(1, 'n');
    s += std::to_string(c);
    s += ':';
    s.append(c % 5 == 0 ? 6000 : c % 300, static_cast<char>('a' + c % 26));
    return s;
}

void writeValue(fw::PrefStore& store, int k, std::uint32_t c) {
    switch (k % 3) {
        case 0:
            store.SetInt(keyName(k), static_cast<std::int32_t>(c));
            break;
        case 1:
            store.SetFloat(keyName(k), static_cast<float>(c) + 0.5f);
            break;
        default:
            store.SetString(keyName(k), textFor(c));
            break;
    }
}

// The counter a key holds: nullopt when absent, -1 when it holds anything the writer never wrote.
std::optional<std::int64_t> readValue(const fw::PrefStore& store, int k) {
    const std::string key = keyName(k);
    if (!store.HasKey(key)) return std::nullopt;
    switch (k % 3) {
        case 0:
            return std::max<std::int64_t>(store.GetInt(key, -1), -1);
        case 1: {
            const float f = store.GetFloat(key, -1.0f);
            const float whole = f - 0.5f;
            return whole >= 0 && std::floor(whole) == whole ? std::int64_t(whole) : -1;
        }
        default: {
            const std::string s = store.GetString(key);
            const std::int64_t c = s.size() > 1 ? std::atoll(s.c_str() + 1) : -1;
            return c >= 0 && s == textFor(static_cast<std::uint32_t>(c)) ? c : -1;
        }
    }
}

struct Ack {
    std::uint32_t key;
    std::uint32_t counter;
};

[[noreturn]] void runWriter(const std::string& path, std::uint32_t start, int ackFd) {
    auto store = fw::OpenPrefStore(path);
    for (std::uint32_t c = start;; ++c) {
        for (int k = 0; k < kKeys; ++k) {
            writeValue(*store, k, c);
            const Ack ack{static_cast<std::uint32_t>(k), c};
            // An ack fits in PIPE_BUF, so it arrives whole or not at all.
            if (write(ackFd, &ack, sizeof ack) != sizeof ack) _exit(1);
        }
    }
}

// Reads acks until `deadline` (or EOF when none is given), keeping the newest counter per key.
void drainAcks(int fd, std::optional<std::chrono::steady_clock::time_point> deadline,
               std::optional<std::uint32_t> (&lastAck)[kKeys], long& total) {
    Ack buf[256];
    for (;;) {
        int timeout = -1;
        if (deadline) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                *deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return;
            timeout = static_cast<int>(left.count());
        }
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, timeout) <= 0) return;
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) return;
        for (ssize_t i = 0; i < n / static_cast<ssize_t>(sizeof(Ack)); ++i)
            lastAck[buf[i].key] = buf[i].counter;
        total += n / static_cast<ssize_t>(sizeof(Ack));
    }
}

TEST(PrefStoreKill, AcknowledgedWritesSurviveSigkill) {
    std::string tmpl = (fs::temp_directory_path() / "fw-prefs-kill-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const std::string dir = tmpl;
    const std::string path = dir + "/prefs.db";
    fw::Log::Clear();

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 20000);

    std::optional<std::int64_t> held[kKeys];  // what each key held at the last check
    std::uint32_t start = 0;
    long totalAcks = 0;

    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            runWriter(path, start, fds[1]);
        }
        close(fds[1]);

        std::optional<std::uint32_t> lastAck[kKeys];
        drainAcks(fds[0], std::chrono::steady_clock::now() + std::chrono::microseconds(delayUs(rng)), lastAck,
                  totalAcks);
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer exited early: " << status;
        drainAcks(fds[0], std::nullopt, lastAck, totalAcks);
        close(fds[0]);

        auto opened = fw::SqlitePrefStore::Open(path);
        ASSERT_NE(opened.store, nullptr) << opened.error;
        std::int64_t newest = -1;
        for (int k = 0; k < kKeys; ++k) {
            // The writer finishes (and acks) counter c of a key before starting c + 1, so the key holds the
            // last acked value or the one write after it that may have committed unacknowledged.
            const std::optional<std::int64_t> last =
                lastAck[k] ? std::optional<std::int64_t>(*lastAck[k]) : held[k];
            const std::int64_t inFlight = lastAck[k] ? *lastAck[k] + 1 : start;
            const std::optional<std::int64_t> got = readValue(*opened.store, k);
            ASSERT_TRUE(got == last || got == inFlight)
                << keyName(k) << " holds " << (got ? std::to_string(*got) : "nothing") << ", expected "
                << (last ? std::to_string(*last) : "nothing") << " or " << inFlight;
            held[k] = got;
            if (got) newest = std::max(newest, *got);
        }
        start = static_cast<std::uint32_t>(newest + 1);
    }

    EXPECT_TRUE(fw::Log::ErrorLines().empty());
    for (const auto& entry : fs::directory_iterator(dir)) {
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
    }
    // Guards against a writer that is always killed before it gets going.
    EXPECT_GT(totalAcks, 10L * kKills);
    RecordProperty("acknowledged_writes", std::to_string(totalAcks));
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
