// ScrollCircle: the knob follows the finger freely inside its radius and slides along the circle
// beyond it.
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/ui_harness.h"
#include "ui/widgets/scroll_circle.h"

#include <gtest/gtest.h>

using namespace flail;
using namespace flail::test;

namespace {
struct Joystick {
    UiHarness ui;
    GameObject* canvas = makeCanvas();
    RectTransform* base = makeElement("base", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 200});
    RectTransform* knob = makeElement("knob", base->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {},
                                      {60, 60});
    ScrollCircle* stick = nullptr;
    Joystick() {
        stick = base->gameObject()->addComponent<ScrollCircle>();
        stick->content = knob;
        stick->horizontal = stick->vertical = true;
        stick->movementType = ScrollRect::MovementType::Unrestricted;
        stick->inertia = false;
        base->gameObject()->addComponent<Image>(); // something to hit
        ui.frame(); // start
    }
};
} // namespace

TEST(ScrollCircle, RadiusIsHalfTheSizeDeltaWidth) {
    Joystick j;
    EXPECT_FLOAT_EQ(j.stick->mRadius, 100);
}

TEST(ScrollCircle, KnobMovesFreelyInsideTheRadius) {
    Joystick j;
    const Vec2 c{960, 540};
    // The drag begins once the finger is 10 px out (the threshold at this scale); the knob then
    // follows the finger's movement from that point.
    j.ui.press(c);
    j.ui.frame();
    j.ui.move(c + Vec2{10, 0});
    j.ui.frame();
    j.ui.move(c + Vec2{50, 40});
    j.ui.frame();
    Vec2 k = j.knob->anchoredPosition();
    EXPECT_NEAR(k.x, 40, 1e-3f);
    EXPECT_NEAR(k.y, 40, 1e-3f);
}

TEST(ScrollCircle, KnobSlidesAlongTheCircleBeyondIt) {
    Joystick j;
    const Vec2 c{960, 540};
    j.ui.press(c);
    j.ui.frame();
    j.ui.move(c + Vec2{10, 0});
    j.ui.frame();
    for (Vec2 finger : {Vec2{310, 0}, Vec2{10, 300}, Vec2{-290, -300}}) {
        j.ui.move(c + finger);
        j.ui.frame();
        Vec2 k = j.knob->anchoredPosition();
        Vec2 wanted = (finger - Vec2{10, 0}).normalized() * 100;
        EXPECT_NEAR(k.magnitude(), 100, 1e-3f);
        EXPECT_NEAR(k.x, wanted.x, 1e-3f);
        EXPECT_NEAR(k.y, wanted.y, 1e-3f);
    }
}
