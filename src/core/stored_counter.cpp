// Stored counters clamped into their ranges, each bad value reported once a run.
#include "core/stored_counter.h"

#include "engine/base/log.h"
#include "engine/platform/prefs.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

namespace flail {
namespace {

/// The last bad value reported for each key (main thread, as every Data call).
std::map<std::string, int, std::less<>>& reported() {
    static std::map<std::string, int, std::less<>> values;
    return values;
}

} // namespace

int StoredCounter::inRange(std::string_view key, int value, int lo, int hi) {
    if (hi < lo) hi = lo;
    if (value >= lo && value <= hi) return value;
    int used = std::clamp(value, lo, hi);
    auto& seen = reported();
    auto it = seen.find(key);
    if (it == seen.end() || it->second != value) {
        seen.insert_or_assign(std::string(key), value);
        Log::warning("profile: stored " + std::string(key) + " " + std::to_string(value) + " is outside " +
                     std::to_string(lo) + ".." + std::to_string(hi) + "; read as " + std::to_string(used));
    }
    return used;
}

int StoredCounter::read(std::string_view key, int fallback, int lo, int hi) {
    return inRange(key, Prefs::getInt(key, fallback), lo, hi);
}

int StoredCounter::add(std::string_view key, int fallback, int step, int lo, int hi) {
    int64_t next = static_cast<int64_t>(read(key, fallback, lo, hi)) + std::max(0, step);
    int stored = static_cast<int>(std::min<int64_t>(next, std::max(lo, hi)));
    Prefs::setInt(key, stored);
    return stored;
}

void StoredCounter::forgetWarnings() {
    reported().clear();
}

} // namespace flail
