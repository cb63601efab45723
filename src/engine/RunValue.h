// Class-wide values that live for one run of the application and survive scene loads. Each remembers
// its initial value so that ResetRunValues() starts a fresh run (tests do this before every case).
#pragma once

#include <functional>
#include <utility>

namespace fw {

namespace detail {
void RegisterRunValueReset(std::function<void()> reset);
}

void ResetRunValues();

template <class T>
class RunValue {
public:
    RunValue(T initial = T{}) : initial_(initial), value_(std::move(initial)) {
        detail::RegisterRunValueReset([this] { value_ = initial_; });
    }
    RunValue(const RunValue&) = delete;
    RunValue& operator=(const RunValue&) = delete;

    RunValue& operator=(T v) {
        value_ = std::move(v);
        return *this;
    }
    operator const T&() const { return value_; }
    const T& get() const { return value_; }
    T& ref() { return value_; }

private:
    T initial_;
    T value_;
};

}  // namespace fw
