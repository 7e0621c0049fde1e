// The frame-time readout's figures: a half-second window of frames, kept in a fixed ring.
#include "engine/ui/frame_time_overlay.h"

#include <gtest/gtest.h>

namespace flail {

TEST(FrameTimeOverlay, AveragesTheLastHalfSecondAtAnyFrameRate) {
    FrameTimeOverlay overlay;
    // A steady 60 fps fills the window with its own frames (earlier tests' frames are older).
    for (int i = 0; i < 120; ++i)
        overlay.record(1.0 / 60, 0.002);
    EXPECT_NEAR(FrameTimeOverlay::averageFrameMs(), 1000.0 / 60, 1e-6);
    EXPECT_NEAR(FrameTimeOverlay::averageWorkMs(), 2.0, 1e-6);
    // Far more frames in half a second than the ring holds: the oldest go, the mean stays true.
    for (int i = 0; i < 5000; ++i)
        overlay.record(0.0001, 0.00005);
    EXPECT_NEAR(FrameTimeOverlay::averageFrameMs(), 0.1, 1e-6);
    EXPECT_NEAR(FrameTimeOverlay::averageWorkMs(), 0.05, 1e-6);
    // One long frame is half a second on its own: it is the whole window.
    overlay.record(0.6, 0.3);
    EXPECT_NEAR(FrameTimeOverlay::averageFrameMs(), 600.0, 1e-6);
    EXPECT_NEAR(FrameTimeOverlay::averageWorkMs(), 300.0, 1e-6);
}

} // namespace flail
