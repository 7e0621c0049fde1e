// Frame timing, allocation and peak-memory figures for --stats.
#include "program/run_stats.h"

#include "engine/scene/time.h"

#include <algorithm>
#include <chrono>
#include <sys/resource.h>

namespace flail {
namespace {
RunStats::Counter g_counter = nullptr;

double wallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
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

void RunStats::beginFrame() {
    startAllocations_ = allocations();
    startSteps_ = Time::fixedStepCount();
    startSeconds_ = wallSeconds();
}

void RunStats::endFrame(int drawCalls) {
    if (drawCalls > 0) drawCalls_.push_back(drawCalls);
    double ms = (wallSeconds() - startSeconds_) * 1000.0;
    if (!frameMs_.empty()) { // the first frame builds the scene: kept apart
        frameAllocations_ += allocations() - startAllocations_;
        steps_ += Time::fixedStepCount() - startSteps_;
    }
    frameMs_.push_back(ms);
}

void RunStats::print(std::FILE* out) const {
    std::vector<double> later(frameMs_.begin() + (frameMs_.empty() ? 0 : 1), frameMs_.end());
    std::fprintf(out, "stats: frames %zu\n", frameMs_.size());
    if (!frameMs_.empty()) std::fprintf(out, "stats: first frame %.2f ms\n", frameMs_.front());
    std::fprintf(out, "stats: frame time after the first: median %.3f ms, p99 %.3f ms, max %.3f ms\n",
                 percentile(later, 0.5), percentile(later, 0.99),
                 later.empty() ? 0.0 : *std::max_element(later.begin(), later.end()));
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
