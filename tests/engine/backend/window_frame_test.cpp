// The window's frames go straight to the screen: no off-screen target is bound unless a frame was
// asked to be kept (a screenshot's), that one frame can be read back, and the next is direct again.
// Runs the real window path on SDL's dummy video driver.
#include "engine/backend/sdl/sdl_dummy_window.h"

#include <gtest/gtest.h>

using namespace flail;

namespace {
void clearFrame(OffscreenDevice& d, Color c) {
    d.beginFrame(c);
    d.endFrame();
}
} // namespace

TEST(WindowFrame, OnlyAKeptFrameUsesAnOffscreenTargetAndCanBeReadBack) {
    std::unique_ptr<OffscreenDevice> d = makeDummyWindowDevice(64, 48);
    ASSERT_NE(d, nullptr);
    PixelImage img;
    for (int i = 0; i < 3; ++i) {
        clearFrame(*d, Color::hex(0xFF0000));
        EXPECT_FALSE(d->stats().offscreenTarget) << "frame " << i;
    }
    EXPECT_FALSE(d->hasFrame());
    EXPECT_FALSE(d->readPixels(img)) << "a frame drawn straight to the screen is not read back";

    d->keepNextFrame();
    clearFrame(*d, Color::hex(0x00FF00));
    EXPECT_TRUE(d->stats().offscreenTarget);
    ASSERT_TRUE(d->readPixels(img));
    ASSERT_EQ(img.width, 64);
    ASSERT_EQ(img.height, 48);
    const size_t mid = (24u * 64u + 32u) * 4u;
    EXPECT_EQ(img.rgba[mid + 0], 0);
    EXPECT_EQ(img.rgba[mid + 1], 255);
    EXPECT_EQ(img.rgba[mid + 2], 0);

    clearFrame(*d, Color::hex(0x0000FF));
    EXPECT_FALSE(d->stats().offscreenTarget) << "keeping is for one frame";
    EXPECT_FALSE(d->readPixels(img));
}
