#pragma once
// Clock and calendar. The system clock reads the machine; tests inject a clock
// that they move by hand (tests/support/ManualClock.h), so that waits and beeps cost
// nothing.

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

// "dd-mm-yyyy", the date format the program sets at start.
std::string dateText(const Date& date);

}  // namespace griv::runtime
