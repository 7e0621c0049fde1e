// Util: clock readings since 1970-01-01 00:00:00 taken as a local wall-clock time, i.e. the
// device's local time expressed as time since that instant (not UTC).
#pragma once

#include <cstdint>

namespace flail {

class Util {
  public:
    /// Whole local milliseconds since 1970, cut toward zero. Any thread.
    static int64_t GetCurrentTimeInMills();
    /// Whole local days since 1970, cut toward zero. Any thread.
    static int32_t GetCurrentTimeInDays();
    /// Whole local seconds since 1970, cut toward zero (wraps like the 32-bit value it is after 2038).
    static int32_t GetCurrentTime();
    /// The local zone's offset from UTC now, seconds (east positive).
    static int64_t localOffsetSeconds();
};

} // namespace flail
