// RunStats: what `flail --stats` prints at exit: the frame-time median, p99 and max (wall time
// of each engine frame, the first apart since it builds the scene), heap allocations per fixed
// step, the render device's draw calls per drawn frame, and the process's peak memory. Allocations are
// counted only when the executable installs a counter (its own operator new), so the library stays free of a
// global replacement.
#pragma once

#include <cstdio>
#include <vector>

namespace flail {

class RunStats {
  public:
    using Counter = long (*)();
    /// The executable's allocation counter (running total); none: allocations are not reported.
    static void setAllocationCounter(Counter counter);
    static long allocations();

    /// Before a frame.
    void beginFrame();
    /// After it: its wall time, allocations and fixed steps, and the device's draw calls (0: the
    /// frame was not drawn, as headless frames before the screenshot are not).
    void endFrame(int drawCalls = 0);
    /// The summary block, one figure a line.
    void print(std::FILE* out) const;

  private:
    std::vector<double> frameMs_;
    double startSeconds_ = 0;
    long startAllocations_ = 0;
    long long startSteps_ = 0;
    long frameAllocations_ = 0;  // frames after the first
    long long steps_ = 0;        // fixed steps in frames after the first
    std::vector<int> drawCalls_; // of each drawn frame
};

} // namespace flail
