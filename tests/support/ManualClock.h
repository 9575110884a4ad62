#pragma once
// The clock of the tests. It lives here, not beside the system clock, so that the
// compiler never sees it while building the program (it would speculate on it at
// every clock read).

#include <cstdint>
#include <string>

#include "platform/runtime/Clock.h"

namespace griv::runtime {

// A clock that moves only when told to, plus `stepPerRead` at every millis() read.
class ManualClock final : public Clock {
public:
    explicit ManualClock(int64_t startMillis = 1'765'000'000'000, int64_t stepPerRead = 0)
        : now_(startMillis), step_(stepPerRead) {}
    int64_t millis() override {
        const int64_t current = now_;
        now_ += step_;
        return current;
    }
    Date today() override { return date_; }
    std::string timeOfDay() override { return time_; }

    void advance(int64_t ms) { now_ += ms; }
    void setStep(int64_t ms) { step_ = ms; }
    void setToday(Date d) { date_ = d; }

private:
    int64_t now_;
    int64_t step_;
    Date date_{2026, 12, 15};
    std::string time_ = "10:00:00";
};

}  // namespace griv::runtime
