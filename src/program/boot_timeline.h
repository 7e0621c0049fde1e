// BootTimeline: how long the launch takes, phase by phase, from the process's first static
// initialiser to the first frame on screen: static set-up (registries filled before main), loading
// (command line, assets folder), store, audio, window and renderer, scene, first frame. `flail
// --boot-stats` prints it as one `boot:` line the moment that frame is presented, with the clock
// readings themselves, so a launcher can add the time before the process ran any of our code.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace flail {

class BootTimeline {
  public:
    /// The steady clock in milliseconds (the clock every mark uses; CLOCK_MONOTONIC on Linux).
    static double nowMs();
    /// When our first static initialiser ran.
    static double originMs();
    /// Closes the phase running since the last mark (or the origin) under `phase`. Main thread.
    static void mark(std::string_view phase);
    /// The same, for a phase that ended at `atMs` on the steady clock (earlier than now).
    static void markAt(std::string_view phase, double atMs);
    /// "boot: static 1.2 ms, loading 0.4 ms, ..., total 95.1 ms (origin 1234.5 ms, first frame
    /// 1329.6 ms on the steady clock)".
    static std::string line();
    /// The phases marked so far, in order (for tests).
    struct Phase {
        std::string name;
        double ms;
    };
    static std::vector<Phase> phases();
    /// Forgets the marks (tests); the origin stays.
    static void reset();
};

} // namespace flail
