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
RunStats::Counter g_counter = nullptr;

double wallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Times the kernel took the CPU from this thread for another: a frame that lost one waited a
// whole scheduler tick (about 4 ms) through no work of its own.
long preemptions() {
    rusage ru{};
    getrusage(RUSAGE_THREAD, &ru);
    return ru.ru_nivcsw;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    auto i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}
} // namespace

void RunStats::setAllocationCounter(Counter counter) {
    g_counter = counter;
}
long RunStats::allocations() {
    return g_counter ? g_counter() : 0;
}

std::optional<double> RunStats::traceThreshold() {
    const char* text = std::getenv("FLAIL_FRAME_TRACE");
    if (!text || !*text) return std::nullopt;
    char* end = nullptr;
    double ms = std::strtod(text, &end);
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
    startSeconds_ = wallSeconds();
}

void RunStats::endFrame(const FramePhases* phases) {
    double ms = (wallSeconds() - startSeconds_) * 1000.0;
    std::array<double, FramePhases::PHASE_COUNT> split{};
    if (phases) split = phases->lastFrame();
    ms = std::max(0.0, ms - split[FramePhases::Pace]);
    paceMs_ += split[FramePhases::Pace];
    long allocated = allocations() - startAllocations_;
    long preempted = preemptions() - startPreemptions_;
    long long steps = Time::fixedStepCount() - startSteps_;
    if (!frameMs_.empty()) { // the first frame builds the scene: kept apart
        frameAllocations_ += allocated;
        steps_ += steps;
        if (ms > BUDGET_MS && preempted > 0) ++overPreempted_;
        if (preempted == 0) {
            longestUnpreempted_ = std::max(longestUnpreempted_, ms);
            if (ms > 1.0) ++overMsUnpreempted_;
        }
        if (trace_ && ms > *trace_) {
            char head[96];
            std::snprintf(head, sizeof head, "frame-trace: frame %zu %.2f ms: ", frameMs_.size(), ms);
            Log::info(head + FramePhases::describe(split) + "; " + std::to_string(steps) + " fixed steps, " +
                      std::to_string(allocated) + " allocations, preempted " + std::to_string(preempted) +
                      " times");
        }
    }
    frameMs_.push_back(ms);
}

void RunStats::countDrawCalls(int drawCalls) {
    if (drawCalls > 0) drawCalls_.push_back(drawCalls);
}

void RunStats::print(std::FILE* out) const {
    std::vector<double> later(frameMs_.begin() + (frameMs_.empty() ? 0 : 1), frameMs_.end());
    std::fprintf(out, "stats: frames %zu\n", frameMs_.size());
    if (!frameMs_.empty()) std::fprintf(out, "stats: first frame %.2f ms\n", frameMs_.front());
    std::fprintf(out, "stats: frame time after the first: median %.3f ms, p99 %.3f ms, max %.3f ms\n",
                 percentile(later, 0.5), percentile(later, 0.99),
                 later.empty() ? 0.0 : *std::max_element(later.begin(), later.end()));
    std::fprintf(
        out, "stats: frames after the first over %.0f ms: %td (%ld of them preempted by the system)\n",
        BUDGET_MS, std::count_if(later.begin(), later.end(), [](double ms) { return ms > BUDGET_MS; }),
        overPreempted_);
    std::fprintf(out, "stats: longest frame after the first not preempted %.3f ms (%ld over 1 ms)\n",
                 longestUnpreempted_, overMsUnpreempted_);
    if (paceMs_ > 0) std::fprintf(out, "stats: waiting for the next frame (not counted) %.0f ms\n", paceMs_);
    if (g_counter && steps_ > 0)
        std::fprintf(out,
                     "stats: heap allocations per fixed step %.2f (%ld in %lld steps; whole frames, drawing "
                     "included)\n",
                     static_cast<double>(frameAllocations_) / static_cast<double>(steps_), frameAllocations_,
                     steps_);
    else
        std::fprintf(out, "stats: heap allocations not counted\n");
    if (drawCalls_.empty()) {
        std::fprintf(out, "stats: draw calls not counted (no frame drawn)\n");
    } else {
        std::vector<double> calls(drawCalls_.begin(), drawCalls_.end());
        std::fprintf(out, "stats: draw calls per drawn frame: median %.0f, max %.0f (%zu frames drawn)\n",
                     percentile(calls, 0.5), *std::max_element(calls.begin(), calls.end()), calls.size());
    }
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    std::fprintf(out, "stats: peak memory %.1f MB\n", static_cast<double>(ru.ru_maxrss) / 1024.0);
}

} // namespace flail
