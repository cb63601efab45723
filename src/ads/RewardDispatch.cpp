/*
 * Looks a pending code up in a handler table, pays through the first entry that carries it, and
 * writes a log line when nothing could be paid. The game's table is one static object that starts
 * empty and is replaced in place, so a reference taken from Game() sees a later install.
 */
#include "ads/RewardDispatch.h"

#include <algorithm>
#include <exception>

#include "ads/Reward.h"
#include "engine/Log.h"

void RewardDispatch::Dispatch(std::int32_t& pendingCode) const {
    const std::int32_t code = pendingCode;
    auto entry =
        std::find_if(table_.begin(), table_.end(), [code](const RewardHandler& h) { return h.code == code; });
    if (entry == table_.end() || !entry->pay) {
        fw::Log::Debug("Reward " + std::to_string(code) + ": no handler, nothing paid");
        return;
    }
    // Cleared first: a handler that asks for another video sets its own code.
    pendingCode = Reward::None;
    try {
        if (!entry->pay())
            fw::Log::Debug("Reward " + std::to_string(code) + ": no live " + entry->name + ", nothing paid");
    } catch (const std::exception& e) {
        // The code was cleared before the call, so a handler that threw is not run again for this
        // video.
        fw::Log::Error("Reward " + std::to_string(code) + ": " + entry->name + " threw: " + e.what());
    }
}

bool RewardDispatch::Knows(std::int32_t code) const {
    return std::any_of(table_.begin(), table_.end(),
                       [code](const RewardHandler& h) { return h.code == code && h.pay; });
}

namespace {
RewardDispatch& gameDispatch() {
    static RewardDispatch game({});
    return game;
}
}  // namespace

const RewardDispatch& RewardDispatch::Game() { return gameDispatch(); }

void RewardDispatch::InstallGame(std::vector<RewardHandler> table) {
    gameDispatch() = RewardDispatch(std::move(table));
}
