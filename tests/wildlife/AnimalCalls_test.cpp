/*
 * Plays a clip on an animal at random waits and counts the one-shots its AudioSource has made. The
 * same source is counted before and after the animal is marked dead.
 */
#include "wildlife/AnimalCalls.h"

#include <gtest/gtest.h>

#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/ui/Slider.h"
#include "support/EngineTest.h"
#include "wildlife/AiBehaviour.h"

namespace fw::testing {
namespace {

using AnimalCallsTest = EngineTest;

TEST_F(AnimalCallsTest, ALivingAnimalCallsWithinItsIntervalsAndADeadOneIsSilent) {
    Object& boar = eng().CreateObject("Boar");
    AudioSource& voice = boar.AddComponent<AudioSource>();
    AnimalCalls& calls = boar.AddComponent<AnimalCalls>();
    calls.call = std::make_shared<AudioClip>(AudioClip{"call_boar", 1});
    calls.minSeconds = 4;
    calls.maxSeconds = 6;
    eng().RunFrames(150, 0.02f);  // 3 s: sooner than the shortest wait
    EXPECT_EQ(voice.oneShotCount(), 0);
    eng().RunFrames(3000, 0.02f);  // 60 s: between 10 and 15 calls
    // The count includes the first 3 s, so 63 s have run: 63 / 6 gives at least 10 calls, 63 / 4
    // at most 15.
    EXPECT_GE(voice.oneShotCount(), 10);
    EXPECT_LE(voice.oneShotCount(), 15);

    auto& ai = boar.AddComponent<AiBehaviour>();
    ai.dead = true;
    const int before = voice.oneShotCount();
    // 20 s is over three times the longest wait, so a pending call would have sounded.
    eng().RunFrames(1000, 0.02f);
    EXPECT_EQ(voice.oneShotCount(), before);
}

}  // namespace
}  // namespace fw::testing
