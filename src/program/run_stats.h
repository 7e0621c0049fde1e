// RunStats: what `flail --stats` prints at exit: the frame-time median, p99 and max (wall time
// of each engine frame, the first apart since it builds the scene, and without the window's wait
// for the next frame, which is idle time; headless, the frames drawn only for a screenshot are
// left out, as the program does not time them; kept as a histogram, so a day-long run takes no
// more memory than a short one and the median and p99 are within 1 %), the frames over the 4 ms budget, heap
// allocations per fixed step, the render device's draw calls per drawn frame, and the process's peak memory
// (its resident set, as the kernel counts it). The longest frame the kernel did not preempt is printed apart:
// on a shared machine a preempted frame's time says little about its work. Allocations are counted only when
// the executable installs a counter (its own operator new: program/allocation_counter.h, included by its main
// file), so the library stays free of a global replacement.
//
// FLAIL_FRAME_TRACE=MS logs every frame after the first that takes longer than MS milliseconds,
// with its phases (see FramePhases), fixed steps, allocations and the times the kernel preempted
// the main thread (each costs a scheduler tick on a loaded machine): the way to find a hitch.
#pragma once

#include "program/frame_phases.h"
#include "program/sample_histogram.h"

#include <cstdio>
#include <optional>

namespace flail {

class RunStats {
  public:
    using Counter = long (*)();
    static constexpr double BUDGET_MS = 4.0;

    /// The executable's allocation counter (running total); none: allocations are not reported.
    static void setAllocationCounter(Counter counter);
    static long allocations();
    /// The trace threshold in FLAIL_FRAME_TRACE (milliseconds, above 0), if it holds one.
    static std::optional<double> traceThreshold();

    /// Before a frame.
    void beginFrame();
    /// After it: its wall time, allocations and fixed steps; `phases` (if given) splits the frame
    /// for the trace and takes the window's pacing out of the frame time.
    void endFrame(const FramePhases* phases = nullptr);
    /// The device's draw calls in the frame just ended (0: it was not drawn, as headless frames
    /// before the screenshot are not).
    void countDrawCalls(int drawCalls);
    /// The summary block, one figure a line.
    void print(std::FILE* out) const;

  private:
    uint64_t frames_ = 0;
    double firstMs_ = 0;
    SampleHistogram laterMs_; // every frame after the first, in fixed memory however long the run
    double startSeconds_ = 0;
    long startAllocations_ = 0;
    long long startSteps_ = 0;
    long frameAllocations_ = 0; // frames after the first
    long long steps_ = 0;       // fixed steps in frames after the first
    long startPreemptions_ = 0;
    long overPreempted_ = 0;        // frames over the budget in which the kernel ran something else
    double longestUnpreempted_ = 0; // the longest frame after the first that the kernel left alone
    long overMsUnpreempted_ = 0;    // and those of them over 1 ms
    double paceMs_ = 0;             // the window's waits, all frames
    std::optional<double> trace_ = traceThreshold();
    SampleHistogram drawCalls_; // of each drawn frame
};

} // namespace flail
