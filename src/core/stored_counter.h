// StoredCounter: the one way to read a stored number the game counts with or indexes by (levels,
// stars, the daily-reward count, the launch count). A store edited by hand, damaged or written by
// an older build may hold any int; what the game gets is always inside the range it can use, so no
// arithmetic on a stored value can overflow and no table is read past its end. A value outside is
// read as the nearest valid one and logged once (per key and value, a run); the store keeps it.
#pragma once

#include <string_view>

namespace flail {

class StoredCounter {
  public:
    /// `value` (read from the store under `key`) clamped into [lo, hi]; one warning the first time
    /// a run meets that key with that value outside.
    static int inRange(std::string_view key, int value, int lo, int hi);
    /// The int under `key` (`fallback` when missing) clamped into [lo, hi] as inRange does.
    static int read(std::string_view key, int fallback, int lo, int hi);
    /// Adds `step` (>= 0) to the counter read as read() does, stores it no higher than `hi` and
    /// returns what it stored.
    static int add(std::string_view key, int fallback, int step, int lo, int hi);

    /// Forgets which values were already reported (tests).
    static void forgetWarnings();
};

} // namespace flail
