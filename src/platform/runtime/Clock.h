#pragma once
// Clock and calendar. The system clock reads the machine; tests inject a clock
// that they move by hand, so that waits and beeps cost nothing.

#include <cstdint>
#include <string>

namespace griv::runtime {

struct Date {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
};

class Clock {
public:
    virtual ~Clock() = default;
    // Wall clock in milliseconds since the epoch, UTC, continuous across midnight.
    virtual int64_t millis() = 0;
    // Today's local date.
    virtual Date today() = 0;
    // Local time of day as "hh:mm:ss".
    virtual std::string timeOfDay() = 0;
};

class SystemClock final : public Clock {
public:
    int64_t millis() override;
    Date today() override;
    std::string timeOfDay() override;
};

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

// "dd-mm-yyyy", the date format the program sets at start.
std::string dateText(const Date& date);

}  // namespace griv::runtime
