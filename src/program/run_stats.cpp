// Frame timing, allocation and peak-memory figures for --stats, and the slow-frame trace.
#include "program/run_stats.h"

#include "engine/base/log.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <sys/resource.h>

namespace flail {
namespace {
// Null until a counter is installed; allocations() then reads 0 and print() reports the
// allocations as not counted.
RunStats::Counter g_counter = nullptr;

// The steady clock never jumps back when the system time is set, but its origin is arbitrary, so
// only differences between two readings mean anything.
double wallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Times the kernel took the CPU from this thread for another: a frame that lost one waited a
// whole scheduler tick (about 4 ms) through no work of its own.
long preemptions() {
    // RUSAGE_THREAD covers just the calling thread, so beginFrame() and endFrame() must run on the
    // same thread for their difference to make sense.
    rusage ru{};
    getrusage(RUSAGE_THREAD, &ru);
    return ru.ru_nivcsw;
}

} // namespace

// Install the counter between frames: one set after beginFrame() would have its whole running
// total charged to that frame.
void RunStats::setAllocationCounter(Counter counter) {
    g_counter = counter;
}
long RunStats::allocations() {
    return g_counter ? g_counter() : 0;
}

std::optional<double> RunStats::traceThreshold() {
    const char* text = std::getenv("FLAIL_FRAME_TRACE");
    // Unset and empty both mean no trace, without a warning.
    if (!text || !*text) return std::nullopt;
    char* end = nullptr;
    double ms = std::strtod(text, &end);
    // Rejects text with no leading number, trailing characters ("5ms" stops at 'm') and values not
    // above 0; the negated comparison also catches NaN, which ms <= 0 would let through.
    if (end == text || *end || !(ms > 0)) {
        Log::warning(std::string("FLAIL_FRAME_TRACE wants a number of milliseconds above 0, not '") + text +
                     "'; no trace");
        return std::nullopt;
    }
    return ms;
}

void RunStats::beginFrame() {
    startAllocations_ = allocations();
    startSteps_ = Time::fixedStepCount();
    startPreemptions_ = preemptions();
    // Read last here and first in endFrame(), so the cost of taking the other readings stays out
    // of the frame time.
    startSeconds_ = wallSeconds();
}

void RunStats::endFrame(const FramePhases* phases) {
    double ms = (wallSeconds() - startSeconds_) * 1000.0;
    std::array<double, FramePhases::PHASE_COUNT> split{};
    if (phases) split = phases->lastFrame();
    // Waiting for the next frame is not work: 16.7 ms with 12 ms of pacing counts as 4.7 ms.
    // Without phases the split is all zeros and the full time counts.
    ms = std::max(0.0, ms - split[FramePhases::Pace]);
    // Added ahead of the first-frame check, so the first frame's waiting is in the total too.
    paceMs_ += split[FramePhases::Pace];
    // Taken before the trace below builds its strings, and beginFrame() reads afresh, so tracing
    // is charged to no frame.
    long allocated = allocations() - startAllocations_;
    long preempted = preemptions() - startPreemptions_;
    long long steps = Time::fixedStepCount() - startSteps_;
    if (frames_ > 0) { // the first frame builds the scene: kept apart
        frameAllocations_ += allocated;
        steps_ += steps;
        if (ms > BUDGET_MS && preempted > 0) ++overPreempted_;
        if (preempted == 0) {
            longestUnpreempted_ = std::max(longestUnpreempted_, ms);
            if (ms > 1.0) ++overMsUnpreempted_;
        }
        if (trace_ && ms > *trace_) {
            char head[96];
            std::snprintf(head, sizeof head,
                          "frame-trace: frame %llu %.2f ms: ", static_cast<unsigned long long>(frames_), ms);
            Log::info(head + FramePhases::describe(split) + "; " + std::to_string(steps) + " fixed steps, " +
                      std::to_string(allocated) + " allocations, preempted " + std::to_string(preempted) +
                      " times");
        }
    }
    // Incremented only here, so the trace above numbers frames from 0.
    if (frames_++ == 0) {
        firstMs_ = ms;
    } else {
        laterMs_.countAbove(BUDGET_MS);
        laterMs_.add(ms);
    }
}

void RunStats::countDrawCalls(int drawCalls) {
    // Frames that drew nothing are left out, or they would drag the median down.
    if (drawCalls > 0) drawCalls_.add(drawCalls);
}

void RunStats::print(std::FILE* out) const {
    std::fprintf(out, "stats: frames %llu\n", static_cast<unsigned long long>(frames_));
    if (frames_ > 0) std::fprintf(out, "stats: first frame %.2f ms\n", firstMs_);
    std::fprintf(out, "stats: frame time after the first: median %.3f ms, p99 %.3f ms, max %.3f ms\n",
                 laterMs_.percentile(0.5), laterMs_.percentile(0.99), laterMs_.max());
    std::fprintf(out,
                 "stats: frames after the first over %.0f ms: %llu (%ld of them preempted by the system)\n",
                 BUDGET_MS, static_cast<unsigned long long>(laterMs_.above()), overPreempted_);
    std::fprintf(out, "stats: longest frame after the first not preempted %.3f ms (%ld over 1 ms)\n",
                 longestUnpreempted_, overMsUnpreempted_);
    if (paceMs_ > 0) std::fprintf(out, "stats: waiting for the next frame (not counted) %.0f ms\n", paceMs_);
    // The steps check also prevents a division by zero; 300 allocations over 120 steps print as
    // 2.50.
    if (g_counter && steps_ > 0)
        std::fprintf(out,
                     "stats: heap allocations per fixed step %.2f (%ld in %lld steps; whole frames, drawing "
                     "included)\n",
                     static_cast<double>(frameAllocations_) / static_cast<double>(steps_), frameAllocations_,
                     steps_);
    else
        std::fprintf(out, "stats: heap allocations not counted\n");
    if (drawCalls_.count() == 0) {
        std::fprintf(out, "stats: draw calls not counted (no frame drawn)\n");
    } else {
        std::fprintf(out, "stats: draw calls per drawn frame: median %.0f, max %.0f (%llu frames drawn)\n",
                     drawCalls_.percentile(0.5), drawCalls_.max(),
                     static_cast<unsigned long long>(drawCalls_.count()));
    }
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    // Linux gives ru_maxrss in kilobytes, so 204800 prints as 200.0 MB.
    std::fprintf(out, "stats: peak memory %.1f MB\n", static_cast<double>(ru.ru_maxrss) / 1024.0);
}

} // namespace flail
