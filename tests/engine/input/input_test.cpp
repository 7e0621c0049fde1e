// Input: the first finger's per-frame state; other fingers are ignored.
#include "engine/input/input.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

using namespace flail;
using namespace flail::test;

// Feeds pointers, steering keys and a gamepad stick into Input and checks what it publishes for
// the frame. Presses, moves and releases queue up until the next frame, which folds them into
// touch() and lists them in pointerEvents(); a check therefore reads the state as of the last
// frame, not the last call. Touch follows a single finger, while the event list carries the others
// too. Keys and stick meet in stick(), where keys take precedence.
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
    // The two moves add up to one delta, from (100, 200) to (150, 180), although both stay
    // separate in pointerEvents() for the UI.
    EXPECT_EQ(Input::touch().delta, Vec2(50, -20));
    EXPECT_EQ(Input::pointerEvents().size(), 2u);
    // A frame without events must zero the delta but keep the finger held.
    ui.frame();
    EXPECT_TRUE(Input::touch().held);
    EXPECT_EQ(Input::touch().delta, Vec2(0, 0));
    ui.release({150, 180});
    ui.frame();
    EXPECT_TRUE(Input::touch().up);
    EXPECT_FALSE(Input::touch().held);
}

// Down and up come from the events of the frame, held from the state at its end. A quick tap would
// go unnoticed if down were worked out from held.
TEST(Input, ATapWithinOneFrameIsBothDownAndUp) {
    UiHarness ui;
    ui.press({10, 10});
    ui.release({10, 10});
    ui.frame();
    EXPECT_TRUE(Input::touch().down);
    EXPECT_TRUE(Input::touch().up);
    EXPECT_FALSE(Input::touch().held);
}

TEST(Input, TheFirstFingerIsTheTouchAndEveryFingerReachesTheUi) {
    UiHarness ui;
    Input::injectPress({10, 10}, 0);
    Input::injectPress({500, 500}, 1);
    Input::injectMove({600, 600}, 1);
    Input::injectMove({50, 50}, 3); // never pressed: dropped
    ui.frame();
    EXPECT_EQ(Input::touch().position, Vec2(10, 10));
    EXPECT_EQ(Input::touch().pointerId, 0);
    // Two presses and finger 1's move; the move of finger 3 is not counted because that finger
    // never went down.
    ASSERT_EQ(Input::pointerEvents().size(), 3u);
    EXPECT_EQ(Input::pointerEvents()[1].pointerId, 1);
    EXPECT_EQ(Input::pointerEvents()[2].position, Vec2(600, 600));
    Input::injectRelease({10, 10}, 0);
    Input::injectMove({700, 700}, 1); // not the touch: it landed while the first was down
    ui.frame();
    EXPECT_TRUE(Input::touch().up);
    EXPECT_EQ(Input::touch().position, Vec2(10, 10));
    // Finger 0's release and finger 1's move. Lifting the touch does not promote a finger that is
    // already down.
    EXPECT_EQ(Input::pointerEvents().size(), 2u) << "the second finger still reaches the UI";
    Input::injectRelease({700, 700}, 1);
    Input::injectRelease({700, 700}, 1); // a second release of a lifted finger: dropped
    // Finger 1 can become the touch now because it was lifted and pressed again while no other
    // finger was down.
    Input::injectPress({300, 300}, 1);   // a new first finger
    ui.frame();
    // One release and one press: the repeated release adds no event.
    EXPECT_EQ(Input::pointerEvents().size(), 2u);
    EXPECT_TRUE(Input::touch().down);
    EXPECT_EQ(Input::touch().pointerId, 1);
}

TEST(Input, APressAndAMoveInOneFrameKeepThePressPoint) {
    UiHarness ui;
    ui.press({100, 200});
    ui.move({160, 260});
    ui.frame();
    EXPECT_TRUE(Input::touch().down);
    EXPECT_EQ(Input::touch().pressPosition, Vec2(100, 200)) << "the press event's own point";
    EXPECT_EQ(Input::touch().position, Vec2(160, 260));
    // On the press frame the delta counts from the press point: (160, 260) - (100, 200) = (60,
    // 60).
    EXPECT_EQ(Input::touch().delta, Vec2(60, 60));
    ui.move({200, 260});
    ui.frame();
    EXPECT_EQ(Input::touch().pressPosition, Vec2(100, 200)) << "kept while held";
}

TEST(Input, SteeringKeysGiveAUnitDirectionWhileHeld) {
    UiHarness ui;
    struct Case {
        std::vector<SteerKey> held;
        Vec2 direction;
        bool active;
    };
    // One over the square root of two: a diagonal has length 1, so steering diagonally is no
    // faster than along an axis.
    const float d = 0.70710678f;
    const Case cases[] = {
        {{SteerKey::Right}, {1, 0}, true},
        {{SteerKey::Up}, {0, 1}, true},
        {{SteerKey::Left, SteerKey::Down}, {-d, -d}, true},
        {{SteerKey::Left, SteerKey::Right}, {0, 0}, false}, // they cancel out
        {{}, {0, 0}, false},
    };
    for (const Case& c : cases) {
        for (SteerKey k : c.held)
            Input::injectSteerKey(k, true);
        ui.frame();
        ui.frame(); // held keys stay in force frame after frame
        EXPECT_EQ(Input::stick().active, c.active) << c.held.size();
        EXPECT_NEAR(Input::stick().direction.x, c.direction.x, 1e-5f);
        EXPECT_NEAR(Input::stick().direction.y, c.direction.y, 1e-5f);
        EXPECT_FALSE(Input::stick().fromGamepad);
        // The cases share one harness, so a key left down here would steer in the next case as
        // well.
        for (SteerKey k : c.held)
            Input::injectSteerKey(k, false);
        ui.frame();
        EXPECT_FALSE(Input::stick().active) << "released";
    }
}

TEST(Input, TheGamepadStickHasADeadZoneAndRisesFromItsEdge) {
    UiHarness ui;
    const float dz = Input::GAMEPAD_DEAD_ZONE;
    Input::injectGamepadStick({dz * 0.9f, 0});
    ui.frame();
    EXPECT_FALSE(Input::stick().active) << "a stick resting off-centre steers nowhere";
    // Strength is measured from the dead zone's edge, not from the centre: (dz + (1 - dz) * 0.5 -
    // dz) / (1 - dz) = 0.5. This avoids a jump in strength as the stick leaves the zone.
    Input::injectGamepadStick({0, -(dz + (1 - dz) * 0.5f)});
    ui.frame();
    EXPECT_TRUE(Input::stick().active);
    EXPECT_TRUE(Input::stick().fromGamepad);
    EXPECT_NEAR(Input::stick().direction.y, -0.5f, 1e-4f) << "half way past the dead zone: half strength";
    EXPECT_NEAR(Input::stick().direction.x, 0, 1e-6f);
    // The raw length is about 1.41, which would steer faster than a key without the cap.
    Input::injectGamepadStick({1, 1}); // a square stick's corner: capped at full strength
    ui.frame();
    EXPECT_NEAR(Input::stick().direction.magnitude(), 1, 1e-5f);
    Input::injectSteerKey(SteerKey::Left, true);
    ui.frame();
    // The stick was last set to (1, 1), yet none of it is blended in: the result is exactly the
    // key's direction.
    EXPECT_EQ(Input::stick().direction, Vec2(-1, 0)) << "a held key wins over the stick";
    EXPECT_FALSE(Input::stick().fromGamepad);
    Input::injectSteerKey(SteerKey::Left, false);
    Input::injectGamepadStick({});
    ui.frame();
    EXPECT_FALSE(Input::stick().active);
}

TEST(Input, PointerEventsAreMovedIntoTheGameArea) {
    // Straight on Input: a presentation would set the origin from its own game area each frame.
    Input::reset();
    // The origin is subtracted from submitted window points: (100, 500) - (0, 300) = (100, 200).
    Input::setAreaOrigin({0, 300});                          // bars below and above a letterboxed game area
    Input::submitPointer(PointerPhase::Down, 0, {100, 500}); // the platform's window point
    Input::beginFrame();
    EXPECT_EQ(Input::touch().position, Vec2(100, 200));
    ASSERT_EQ(Input::pointerEvents().size(), 1u);
    EXPECT_EQ(Input::pointerEvents()[0].position, Vec2(100, 200)) << "the UI sees the same point";
    Input::injectMove({100, 250}); // injected points are game-area points already
    Input::beginFrame();
    EXPECT_EQ(Input::touch().position, Vec2(100, 250));
    // Input is reached through static calls and outlives the test, so the state set here is
    // cleared for whatever runs next.
    Input::reset();
}
