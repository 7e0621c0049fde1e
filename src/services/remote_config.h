// RemoteConfig: the interstitial pacing values a server may send, cached as JSON in the data
// folder. Read once at boot from the cache file, or the built-in defaults when there is none (or
// it cannot be read). The ad manager does not consult them yet.
#pragma once

#include "engine/base/json.h"

#include <memory>

namespace flail {

struct RemoteConfig {
    /// The configuration in force; none until init().
    static std::unique_ptr<RemoteConfig> Instance;

    float interstitial_pause_interval = 60.0f;
    int interstitial_level_interval = 3;
    int interstitial_level_show = 5;
    float interstitial_time_interval = 120.0f;

    /// Reads the cache file into Instance, or the defaults (a missing member keeps its default).
    static void init();

    static void describe(JsonFields<RemoteConfig>& f) {
        f.field("interstitial_pause_interval", &RemoteConfig::interstitial_pause_interval)
            .field("interstitial_level_interval", &RemoteConfig::interstitial_level_interval)
            .field("interstitial_level_show", &RemoteConfig::interstitial_level_show)
            .field("interstitial_time_interval", &RemoteConfig::interstitial_time_interval);
    }
};

} // namespace flail
