// The --stats summary's draw-call line: undrawn frames are left out, and a run that drew
// nothing says so.
#include "program/run_stats.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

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
