// Gamepads through SDL's own controller code, with a virtual controller attached and detached
// mid-run: the left stick steers (with the dead zone), Start asks for a pause, B and Back are the
// back key, and unplugging centres the stick.
#include "engine/backend/sdl/sdl_gamepads.h"
#include "engine/input/input.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

using namespace flail;
using namespace flail::test;

namespace {
constexpr int LEFT_X = 0, LEFT_Y = 1;                          // SDL_CONTROLLER_AXIS_LEFTX / LEFTY
constexpr int BUTTON_B = 1, BUTTON_BACK = 4, BUTTON_START = 6; // SDL_GameControllerButton
} // namespace

// Every step follows one order: change the virtual pad, pump so that SdlGamepads sees the change,
// then run a UI frame so that Input publishes it. Reading Input before both have run would show
// the previous state.
TEST(SdlGamepads, AVirtualPadSteersPausesGoesBackAndCanBeUnplugged) {
    UiHarness ui;
    SdlGamepads pads;
    ASSERT_TRUE(pads.start());
    int index = SdlGamepads::attachVirtual();
    ASSERT_GE(index, 0);
    pads.pumpForTest();
    ASSERT_EQ(pads.connected(), 1) << "hot-plugged in";

    ASSERT_TRUE(SdlGamepads::setVirtualAxis(index, LEFT_X, 1.0f));
    ASSERT_TRUE(SdlGamepads::setVirtualAxis(index, LEFT_Y, -1.0f)); // SDL: up is negative
    pads.pumpForTest();
    ui.frame();
    EXPECT_TRUE(Input::stick().active);
    EXPECT_TRUE(Input::stick().fromGamepad);
    // Both axes are fully pushed. A direction scaled to unit length has about 0.71 on each, so 0.6
    // holds whether or not it is normalised.
    EXPECT_GT(Input::stick().direction.x, 0.6f);
    EXPECT_GT(Input::stick().direction.y, 0.6f) << "up the screen";

    SdlGamepads::setVirtualAxis(index, LEFT_X, 0.1f);
    SdlGamepads::setVirtualAxis(index, LEFT_Y, 0.0f);
    pads.pumpForTest();
    ui.frame();
    EXPECT_FALSE(Input::stick().active) << "inside the dead zone";

    SdlGamepads::setVirtualButton(index, BUTTON_START, true);
    pads.pumpForTest();
    ui.frame();
    EXPECT_TRUE(Input::pauseRequested());
    EXPECT_FALSE(Input::backKeyDown());
    // Not pumped here: this release reaches the pads together with the first press in the loop,
    // whose frame must then show no pause request.
    SdlGamepads::setVirtualButton(index, BUTTON_START, false);
    for (int button : {BUTTON_B, BUTTON_BACK}) {
        SdlGamepads::setVirtualButton(index, button, true);
        pads.pumpForTest();
        ui.frame();
        EXPECT_TRUE(Input::backKeyDown()) << button;
        EXPECT_FALSE(Input::pauseRequested());
        SdlGamepads::setVirtualButton(index, button, false);
        // Delivers the release before the next button is pressed, so the second pass cannot
        // succeed on a button still held from the first.
        pads.pumpForTest();
    }

    SdlGamepads::setVirtualAxis(index, LEFT_X, -1.0f);
    pads.pumpForTest();
    ui.frame();
    // Confirms that the stick is held over when the pad goes; otherwise the inactive stick below
    // would prove nothing.
    ASSERT_TRUE(Input::stick().active);
    ASSERT_TRUE(SdlGamepads::detachVirtual(index));
    pads.pumpForTest();
    ui.frame();
    EXPECT_EQ(pads.connected(), 0);
    EXPECT_FALSE(Input::stick().active) << "an unplugged pad steers nowhere";

    // The new attachment has its own index, so the old one is not used again.
    int again = SdlGamepads::attachVirtual(); // plugged back in mid-fight
    ASSERT_GE(again, 0);
    pads.pumpForTest();
    EXPECT_EQ(pads.connected(), 1);
    SdlGamepads::setVirtualAxis(again, LEFT_X, -1.0f);
    pads.pumpForTest();
    ui.frame();
    EXPECT_TRUE(Input::stick().active);
    EXPECT_LT(Input::stick().direction.x, -0.9f);
    // Detaches the pad and pumps once more so that pads handles the removal before it is
    // destroyed.
    SdlGamepads::detachVirtual(again);
    pads.pumpForTest();
}
