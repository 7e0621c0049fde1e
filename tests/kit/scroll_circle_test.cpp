// ScrollCircle: the knob follows the finger freely inside its radius and slides along the circle
// beyond it.
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "kit/widgets/scroll_circle.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

using namespace flail;
using namespace flail::test;

namespace {
struct Joystick {
    UiHarness ui;
    GameObject* canvas = makeCanvas();
    RectTransform* base =
        makeElement("base", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 200});
    RectTransform* knob =
        makeElement("knob", base->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {60, 60});
    ScrollCircle* stick = nullptr;
    Joystick() {
        stick = base->gameObject()->addComponent<ScrollCircle>();
        stick->content = knob;
        stick->horizontal = stick->vertical = true;
        stick->movementType = ScrollRect::MovementType::Unrestricted;
        stick->inertia = false;
        base->gameObject()->addComponent<Image>(); // something to hit
        ui.frame();                                // start
    }
};
} // namespace

TEST(ScrollCircle, RadiusIsHalfTheRectWidth) {
    Joystick j;
    EXPECT_FLOAT_EQ(j.stick->mRadius, 100);
}

TEST(ScrollCircle, StretchedBaseUsesItsRealWidth) {
    // A base stretched over a 200 px parent with a -40 inset: size delta -40, real width 160.
    UiHarness ui;
    GameObject* canvas = makeCanvas();
    RectTransform* frame =
        makeElement("frame", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 200});
    RectTransform* base =
        makeElement("base", frame->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-40, -40});
    RectTransform* knob =
        makeElement("knob", base->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {60, 60});
    auto* stick = base->gameObject()->addComponent<ScrollCircle>();
    stick->content = knob;
    stick->horizontal = stick->vertical = true;
    stick->movementType = ScrollRect::MovementType::Unrestricted;
    stick->inertia = false;
    base->gameObject()->addComponent<Image>();
    ui.frame();
    EXPECT_FLOAT_EQ(stick->mRadius, 80);

    // Dragged far to the right, the knob stays on the finger's side of the circle.
    const Vec2 c{960, 540};
    ui.press(c);
    ui.frame();
    ui.move(c + Vec2{10, 0});
    ui.frame();
    ui.move(c + Vec2{300, 0});
    ui.frame();
    EXPECT_NEAR(knob->anchoredPosition().x, 80, 1e-3f);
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
