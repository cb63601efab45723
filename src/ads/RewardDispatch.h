// Turns a paid-out rewarded video into the game action it was watched for: the pending reward code
// names a handler, which is called on the current instance of its class at the moment of the reward
// (the scene that asked may have been replaced meanwhile). The game's table is RewardCodes().
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One reward code and how to pay it. `pay` returns false when its class has no live instance.
struct RewardHandler {
    std::int32_t code = 0;
    std::string name;  // for the log, e.g. "Gamemanager.rewardReviveResumeFun"
    std::function<bool()> pay;

    // Pays by calling `handler` on T::instance, a fw::Handle<T>, as it is when the reward arrives.
    template <class T>
    static RewardHandler On(std::int32_t code, std::string name, void (T::*handler)()) {
        return {code, std::move(name), [handler] {
                    T* target = T::instance.Get();
                    if (!target) return false;
                    (target->*handler)();
                    return true;
                }};
    }
};

class RewardDispatch {
public:
    explicit RewardDispatch(std::vector<RewardHandler> table) : table_(std::move(table)) {}

    // A known code calls its handler and clears `pendingCode` to 0; when its class has no live
    // instance nothing is paid (a debug line says so) and the code is cleared all the same, since the
    // video it was pending for has paid out. An unknown code (0 included) calls nothing, writes a debug
    // line and stays pending until the next request overwrites it.
    void Dispatch(std::int32_t& pendingCode) const;

    bool Knows(std::int32_t code) const;

    // The game's table, installed by the scene content (which can see every screen it pays); empty
    // until then, so every code is unknown.
    static const RewardDispatch& Game();
    static void InstallGame(std::vector<RewardHandler> table);

private:
    std::vector<RewardHandler> table_;
};
