// The --stats summary: undrawn frames are left out of the draw-call line (a run that drew
// nothing says so), and the frame times sit in a fixed histogram whose percentiles stay within
// 1 % of the exact ones.
#include "program/run_stats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace flail;

namespace {
std::string printed(const RunStats& stats) {
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    stats.print(out);
    std::fclose(out);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}
} // namespace

TEST(RunStats, DrawCallsAreCountedOverDrawnFramesOnly) {
    RunStats none;
    for (int i = 0; i < 3; ++i) {
        none.beginFrame();
        none.endFrame();
    }
    EXPECT_NE(printed(none).find("stats: draw calls not counted (no frame drawn)\n"), std::string::npos);

    RunStats some;
    for (int calls : {0, 12, 0, 40, 9, 0}) {
        some.beginFrame();
        some.endFrame();
        some.countDrawCalls(calls);
    }
    EXPECT_NE(printed(some).find("stats: draw calls per drawn frame: median 12, max 40 (3 frames drawn)\n"),
              std::string::npos)
        << printed(some);
}

TEST(RunStats, TheFrameSampleIsAFixedHistogramWithinOnePercent) {
    SampleHistogram histogram;
    histogram.countAbove(4.0);
    std::vector<double> exact;
    uint32_t state = 12345;
    for (int i = 0; i < 200000; ++i) { // frame times from 0.05 ms to about 50 ms, skewed low
        state = state * 1664525u + 1013904223u;
        double u = static_cast<double>(state >> 8) / 16777216.0;
        double ms = 0.05 * std::pow(1000.0, u * u);
        exact.push_back(ms);
        histogram.add(ms);
    }
    std::sort(exact.begin(), exact.end());
    for (double p : {0.5, 0.9, 0.99}) {
        double want = exact[static_cast<size_t>(p * static_cast<double>(exact.size() - 1) + 0.5)];
        EXPECT_NEAR(histogram.percentile(p), want, want * 0.01) << "p" << p;
    }
    EXPECT_EQ(histogram.count(), exact.size());
    EXPECT_DOUBLE_EQ(histogram.max(), exact.back());
    EXPECT_EQ(histogram.above(), static_cast<uint64_t>(std::count_if(exact.begin(), exact.end(),
                                                                     [](double ms) { return ms > 4.0; })));
    EXPECT_EQ(SampleHistogram().percentile(0.5), 0.0);
    static_assert(sizeof(SampleHistogram) < 16 * 1024, "the same memory for a second or a day of frames");
}
