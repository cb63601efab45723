// Front of the device's haptics. The game plays one kind of pulse, the heavy impact.
#pragma once

namespace fw {

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void HeavyImpact() = 0;
};

class NullHaptics : public Haptics {
public:
    void HeavyImpact() override {}
};

// Headless haptics: counts the pulses, so tests and bots can see them. Serves as the test double too.
class CountingHaptics : public Haptics {
public:
    void HeavyImpact() override { ++heavyImpacts_; }
    int heavyImpacts() const { return heavyImpacts_; }
    void ResetCount() { heavyImpacts_ = 0; }

private:
    int heavyImpacts_ = 0;
};

// The installed haptics of the current engine, or a process-wide null one.
Haptics& Haptic();

}  // namespace fw
