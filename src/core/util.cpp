// Local wall-clock readings.
#include "core/util.h"

#include <chrono>
#include <ctime>

namespace flail {

// Shifts the UTC system clock by the zone's current offset, then divides that one millisecond
// reading into seconds or days.
int64_t Util::localOffsetSeconds() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_gmtoff;
}

int64_t Util::GetCurrentTimeInMills() {
    using namespace std::chrono;
    int64_t utcMs = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return utcMs + localOffsetSeconds() * 1000;
}

int32_t Util::GetCurrentTimeInDays() {
    // At two hours east, 23:00 UTC already counts as the next day.
    return static_cast<int32_t>(GetCurrentTimeInMills() / 86400000);
}

int32_t Util::GetCurrentTime() {
    return static_cast<int32_t>(GetCurrentTimeInMills() / 1000);
}

} // namespace flail
