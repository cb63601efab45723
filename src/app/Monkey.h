// A monkey run: random taps, drags, typing and wolf keys fed through the window's own input path
// (DesktopInput over the laid-out widgets, as the player's mouse and keyboard would), headless, across
// every scene the game reaches. It watches for faults a player would meet: a callback that threw, a
// screen left with nothing to press, and coins that changed outside the game's wallet operations.
// Sanitizer reports end the process themselves (the asan build).
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fw {
class Engine;
class PrefStore;
}  // namespace fw

namespace fw::app {

struct MonkeyReport {
    long frames = 0;
    long events = 0;
    std::set<std::string> scenes;     // every scene it was in
    std::vector<std::string> faults;  // empty: a clean run
};

// Wraps `store` so that the run sees every write of the coin balance.
std::unique_ptr<PrefStore> WatchWallet(std::unique_ptr<PrefStore> store, MonkeyReport& report);

// Plays `frames` frames of 1/60 s on `engine` (scenes registered, the first one loaded).
void RunMonkey(Engine& engine, std::uint32_t seed, long frames, MonkeyReport& report);

}  // namespace fw::app
