// The log's capture hook, which every failure-path test relies on.
#include "engine/base/log.h"

#include <gtest/gtest.h>

using namespace flail;

// Captures nest: lines logged while the inner capture lives go to it alone, and its destruction
// hands the log back to the outer one, which then holds just "after".
TEST(Log, CaptureSeesLevelsAndRestoresPreviousSink) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::warning("scene 'Nope' is not registered");
        Log::error("disk full");
        EXPECT_EQ(inner.count(LogLevel::Warning, "Nope"), 1);
        EXPECT_TRUE(inner.has(LogLevel::Error));
        EXPECT_FALSE(inner.has(LogLevel::Info));
    }
    Log::info("after");
    ASSERT_EQ(outer.lines().size(), 1u);
    EXPECT_EQ(outer.lines()[0].text, "after");
}
