#pragma once

#include <algorithm>
#include <chrono>

namespace flockbash {

/// Counts out sixty steps for each real second, however often the display refreshes.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(Clock::time_point now) : nextStep_(now) {}

    Clock::time_point nextStep() const { return nextStep_; }

    /// After a stall it catches up a few steps and forgets the rest.
    int stepsDue(Clock::time_point now) {
        // A step that is nearly due counts, or a 60 Hz display's jitter would make frames of none and two.
        const auto late = now + period / 4 - nextStep_;
        if (late < Clock::duration::zero())
            return 0;
        const auto due = late / period + 1;
        nextStep_ += due * period;
        return static_cast<int>(std::min<Clock::rep>(due, mostAtOnce));
    }

private:
    static constexpr std::chrono::nanoseconds period{1'000'000'000 / 60};
    static constexpr int mostAtOnce = 4;

    Clock::time_point nextStep_;
};

} // namespace flockbash
