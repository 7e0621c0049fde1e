// Input: the first finger's per-frame state; other fingers are ignored.
#include "engine/input/input.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

using namespace flail;
using namespace flail::test;

TEST(Input, TouchReportsDownHeldUpAndMovement) {
    UiHarness ui;
    ui.press({100, 200});
    ui.frame();
    EXPECT_TRUE(Input::touch().down);
    EXPECT_TRUE(Input::touch().held);
    EXPECT_EQ(Input::touch().position, Vec2(100, 200));
    ui.move({130, 190});
    ui.move({150, 180});
    ui.frame();
    EXPECT_FALSE(Input::touch().down);
    EXPECT_EQ(Input::touch().delta, Vec2(50, -20));
    EXPECT_EQ(Input::pointerEvents().size(), 2u);
    ui.frame();
    EXPECT_TRUE(Input::touch().held);
    EXPECT_EQ(Input::touch().delta, Vec2(0, 0));
    ui.release({150, 180});
    ui.frame();
    EXPECT_TRUE(Input::touch().up);
    EXPECT_FALSE(Input::touch().held);
}

TEST(Input, ATapWithinOneFrameIsBothDownAndUp) {
    UiHarness ui;
    ui.press({10, 10});
    ui.release({10, 10});
    ui.frame();
    EXPECT_TRUE(Input::touch().down);
    EXPECT_TRUE(Input::touch().up);
    EXPECT_FALSE(Input::touch().held);
}

TEST(Input, OnlyTheFirstFingerCounts) {
    UiHarness ui;
    Input::injectPress({10, 10}, 0);
    Input::injectPress({500, 500}, 1);
    Input::injectMove({600, 600}, 1);
    ui.frame();
    EXPECT_EQ(Input::touch().position, Vec2(10, 10));
    EXPECT_EQ(Input::pointerEvents().size(), 1u);
    Input::injectRelease({10, 10}, 0);
    Input::injectMove({700, 700}, 1); // still ignored: it landed while the first was down
    ui.frame();
    EXPECT_EQ(Input::touch().position, Vec2(10, 10));
    Input::injectRelease({700, 700}, 1);
    Input::injectPress({300, 300}, 1); // a new first finger
    ui.frame();
    EXPECT_TRUE(Input::touch().down);
    EXPECT_EQ(Input::touch().pointerId, 1);
}
