#include "platform/runtime/Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace griv::runtime {

int64_t SystemClock::millis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

namespace {
std::tm localNow() {
    // Neither result is checked: std::time without a pointer cannot fail where a
    // system clock runs, and localtime_r fails only for a year beyond an int, where
    // the zeroed fields (1900-01-00, 00:00:00) are as good a date as any.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}
}  // namespace

Date SystemClock::today() {
    const std::tm local = localNow();
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string SystemClock::timeOfDay() {
    const std::tm local = localNow();
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    return buffer;
}

std::string dateText(const Date& date) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d-%02d-%04d", date.day, date.month, date.year);
    return buffer;
}

}  // namespace griv::runtime
