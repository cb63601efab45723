// The asynchronous half of ImageDecoder.h, apart so that the decoder itself builds alone (the fuzzer).
#include <atomic>
#include <mutex>
#include <thread>

#include "engine/Engine.h"
#include "engine/ImageDecoder.h"

namespace fw {
namespace {

std::atomic<int> g_inFlight{0};

}  // namespace

Async<DecodedImage> DecodeImageAsync(Engine& engine, std::string bytes, const ImageLimits& limits) {
    struct Job {
        std::mutex mutex;
        bool done = false;
        DecodedImage result;
    };
    auto job = std::make_shared<Job>();
    Async<DecodedImage> op;
    ++g_inFlight;
    // The worker owns its bytes and shares only the job, so an engine gone before it ends costs nothing.
    std::thread([job, bytes = std::move(bytes), limits] {
        DecodedImage r;
        auto texture = std::make_shared<Texture>();
        if (DecodeImage(bytes, *texture, r.error, limits)) r.texture = std::move(texture);
        std::lock_guard lock(job->mutex);
        job->result = std::move(r);
        job->done = true;
    }).detach();
    // Counted until delivered, or until the hook goes with its engine.
    struct Count {
        ~Count() { --g_inFlight; }
    };
    auto id = std::make_shared<int>(0);
    *id = engine.AddDrawHook([job, op, id, count = std::make_shared<Count>(), &engine] {
        {
            std::lock_guard lock(job->mutex);
            if (!job->done) return;
        }
        op.Complete(std::move(job->result));
        engine.RemoveHook(*id);
    });
    return op;
}

int DecodesInFlight() { return g_inFlight.load(); }

}  // namespace fw
