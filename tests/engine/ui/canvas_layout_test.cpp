// Canvas scaling and RectTransform anchoring across phone shapes.
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace flail;
using namespace flail::test;

// Checks how a canvas turns reference units into screen pixels and how anchored rectangles follow
// from that. The scaling test calls the scale function directly; the layout tests build a harness,
// then a canvas, then elements, and run a frame before measuring, because the frame is what lays
// elements out. Positions are then read back in screen pixels or in the element's own units.
// Expected numbers come from the anchors, pivot, offset and size given to each element, multiplied
// by the canvas scale where pixels are compared.
TEST(Canvas, ScaleMatchesWidthAndHeightHalfAndHalf) {
    struct Case {
        int w, h;
        float scale;
    };
    // The blend is a geometric mean of the width and height ratios to 1920x1080: 2400x1080 gives
    // sqrt(1.25 * 1), about 1.118, not the arithmetic 1.125.
    for (Case c : {Case{1920, 1080, 1}, Case{1280, 720, 2.0f / 3}, Case{3840, 2160, 2},
                   Case{2400, 1080, std::sqrt(1.25f)}, Case{1440, 1080, std::sqrt(0.75f)}}) {
        EXPECT_NEAR(Canvas::scaleFor(c.w, c.h), c.scale, 1e-5f) << c.w << "x" << c.h;
    }
    // The last argument weighs the two ratios: 0 follows the width alone (2400 / 1920 = 1.25), 1
    // the height alone (1080 / 1080 = 1).
    EXPECT_NEAR(Canvas::scaleFor(2400, 1080, Canvas::REFERENCE_RESOLUTION, 0), 1.25f, 1e-5f);
    EXPECT_NEAR(Canvas::scaleFor(2400, 1080, Canvas::REFERENCE_RESOLUTION, 1), 1.0f, 1e-5f);
}

TEST(Canvas, CornerAnchoredElementsStayInTheirCorners) {
    // A 200x100 badge 20 units in from the top-right corner, and a bar stretched along the bottom.
    for (auto [w, h] :
         {std::pair{1920, 1080}, std::pair{2400, 1080}, std::pair{1440, 1080}, std::pair{2520, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        UiHarness ui(w, h);
        GameObject* canvas = makeCanvas();
        RectTransform* badge = makeElement("badge", canvas, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 100});
        // Across a stretched axis the size is added to the anchor span, so -40 with a centred
        // pivot leaves 20 units free at each end.
        RectTransform* bar = makeElement("bar", canvas, {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 60});
        ui.frame();
        float s = Canvas::scaleFor(w, h);
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        Vec2 topRight = RectTransformUtility::localPointToScreenPoint(*badge, {0, 0}); // pivot = its corner
        EXPECT_NEAR(topRight.x, fw - 20 * s, 0.01f);
        EXPECT_NEAR(topRight.y, fh - 20 * s, 0.01f);
        // The rect is in canvas units, so it stays 200 wide on each screen; only its size in
        // pixels grows with the scale.
        EXPECT_NEAR(badge->rect().width * s, 200 * s, 1e-3f);
        Vec2 corners[4];
        bar->getCanvasCorners(corners);
        Canvas* cv = canvas->getComponent<Canvas>();
        EXPECT_NEAR(cv->canvasToScreen(corners[0]).x, 20 * s, 0.01f);
        EXPECT_NEAR(cv->canvasToScreen(corners[2]).x, fw - 20 * s, 0.01f);
        EXPECT_NEAR(cv->canvasToScreen(corners[0]).y, 10 * s, 0.01f);
    }
}

TEST(Canvas, ResizingTheScreenRelaysOutOnTheNextFrame) {
    UiHarness ui(1920, 1080);
    GameObject* canvas = makeCanvas();
    // Anchor and pivot share the bottom-right corner with no offset, so the pivot's x in pixels
    // equals the screen width whatever the scale.
    RectTransform* badge = makeElement("badge", canvas, {1, 0}, {1, 0}, {1, 0}, {}, {100, 100});
    ui.frame();
    EXPECT_NEAR(RectTransformUtility::localPointToScreenPoint(*badge, {}).x, 1920, 0.01f);
    ui.presentation().resize(2400, 1080);
    ui.frame();
    EXPECT_EQ(Screen::width(), 2400);
    EXPECT_NEAR(RectTransformUtility::localPointToScreenPoint(*badge, {}).x, 2400, 0.01f);
}

TEST(Canvas, AnElementMovedUnderTheCanvasIsLaidOutByTheNextFrame) {
    // Layout is skipped on frames where nothing moved; a change of parent is what it watches.
    UiHarness ui(1920, 1080);
    GameObject* canvas = makeCanvas();
    GameObject* holder = GameObject::create("holder");
    RectTransform* badge = makeElement("badge", holder, {1, 0}, {1, 0}, {1, 0}, {}, {100, 100});
    ui.frame();
    // By now layout has run and settled, which leaves the new parent as the only change the third
    // frame can react to.
    ui.frame(); // a still frame
    badge->gameObject()->transform.setParent(canvas, false);
    ui.frame();
    EXPECT_NEAR(RectTransformUtility::localPointToScreenPoint(*badge, {}).x, 1920, 0.01f);
}

TEST(RectTransform, NestedRectsAndScreenLocalConversions) {
    UiHarness ui;
    GameObject* canvas = makeCanvas();
    RectTransform* panel = makeElement("panel", canvas, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 300});
    RectTransform* child =
        makeElement("child", panel->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-20, -20});
    // The child fills the 400x300 panel less 20 each way, giving 380x280, and its rect is measured
    // from the central pivot, hence -190 and -140.
    EXPECT_EQ(child->rect(), (Rect{-190, -140, 380, 280}));
    Vec2 local;
    // The child's pivot is on screen at 100 + 400 / 2 = 300 and 100 + 300 / 2 = 250, so the added
    // 10 and 5 must come back as the local point.
    ASSERT_TRUE(RectTransformUtility::screenPointToLocalPointInRectangle(*child, {300 + 10, 250 + 5}, nullptr,
                                                                         local));
    EXPECT_NEAR(local.x, 10, 1e-3f);
    EXPECT_NEAR(local.y, 5, 1e-3f);
    // The child's left and bottom edges are at pixel 110: 111 is just inside, while 109 is outside
    // the child though still within the panel.
    EXPECT_TRUE(RectTransformUtility::rectangleContainsScreenPoint(*child, {111, 111}));
    EXPECT_FALSE(RectTransformUtility::rectangleContainsScreenPoint(*child, {109, 300}));

    // Moving the Transform directly shifts the anchored position.
    panel->gameObject()->transform.setLocalPosition(panel->gameObject()->transform.localPosition() +
                                                    Vec3{5, 0, 0});
    EXPECT_NEAR(panel->anchoredPosition().x, 105, 1e-4f);
    panel->setSizeDelta({400, 310}); // and survives the next layout
    EXPECT_NEAR(panel->anchoredPosition().x, 105, 1e-4f);
}
