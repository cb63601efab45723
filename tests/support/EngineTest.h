// Fixture: a fresh engine and a fresh run (run-wide values reset, logs cleared) for every case.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RunValue.h"

namespace fw::testing {

class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        ResetRunValues();
        Log::Clear();
        Log::SetDebugEnabled(true);
        Log::SetDebugPinned(false);
        Log::SetErrorEcho(false);
        engine_ = std::make_unique<Engine>();
    }
    ~EngineTest() override {
        engine_.reset();
        Log::SetErrorEcho(true);
    }
    Engine& eng() { return *engine_; }
    void Frames(int n, float dt = 1.0f / 60) { engine_->RunFrames(n, dt); }
    // Frames until `seconds` of unscaled time have passed.
    void Seconds(float seconds, float dt = 1.0f / 60) {
        engine_->RunUntil([] { return false; }, seconds, dt);
    }

    std::unique_ptr<Engine> engine_;
};

}  // namespace fw::testing
