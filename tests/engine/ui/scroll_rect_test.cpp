// ScrollRect: a drag moves the content and reports begin, drag and end; inertia, elastic ends
// and normalised positions.
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

using namespace flail;
using namespace flail::test;

namespace {
// A 600x300 view at the centre over content 1800 wide holding a button.
struct ScrollScene {
    // Declared first so that the harness is there before the canvas and elements below are
    // created.
    UiHarness ui;
    GameObject* canvas = makeCanvas();
    RectTransform* view = makeElement("view", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {600, 300});
    // Pinned to the view's left edge and stretched to its height. At 1800 wide in a 600 view it
    // can travel 1200 units, from x = 0 to x = -1200, which is the range the normalised positions
    // divide by.
    RectTransform* content = makeElement("content", view->gameObject(), {0, 0}, {0, 1}, {0, 0.5f}, {}, {1800, 0});
    ScrollRect* scroll = view->gameObject()->addComponent<ScrollRect>();
    EventTrigger* trigger = view->gameObject()->addComponent<EventTrigger>();
    Button* button = nullptr;
    std::vector<std::string> seen;
    int valueChanges = 0, clicks = 0;
    ScrollScene() {
        // Gives the view a graphic to hit, so a drag can also start beside the button.
        view->gameObject()->addComponent<Image>();
        scroll->content = content;
        // Sits 300 units into the content, which puts its centre at the middle of the screen,
        // where several drags start.
        GameObject* b = makeElement("button", content->gameObject(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {300, 0},
                                    {200, 100})
                            ->gameObject();
        b->addComponent<Image>();
        button = b->addComponent<Button>();
        button->onClick.addListener([this] { ++clicks; });
        trigger->beginDrag.addListener([this](PointerEventData&) { seen.push_back("begin"); });
        trigger->drag.addListener([this](PointerEventData& e) {
            // Relies on a begin having been recorded first, since back() on an empty vector is
            // undefined.
            if (seen.back() != "drag") seen.push_back("drag");
            EXPECT_TRUE(e.dragging);
        });
        trigger->endDrag.addListener([this](PointerEventData&) { seen.push_back("end"); });
        scroll->onValueChanged.addListener([this](Vec2) { ++valueChanges; });
        ui.frame();
        // Drops whatever notifications the set-up frame raised, so tests count only their own.
        valueChanges = 0;
    }
};
} // namespace

TEST(ScrollRect, ADragOnTheViewMovesTheContentAndNotifies) {
    ScrollScene s;
    // Without a glide after release, the content's final offset is exactly what the drag gave it.
    s.scroll->inertia = false;
    // Starts on the button inside the content: the drag wins and the button gets no click.
    s.ui.drag({960, 540}, {760, 540}, 10);
    EXPECT_EQ(s.seen, (std::vector<std::string>{"begin", "drag", "end"}));
    // The drag began 20 px out (the first move), so the content moved by the remaining 180.
    EXPECT_NEAR(s.content->anchoredPosition().x, -180, 1e-3f);
    // Scrolling right moves the content left, so an offset of -180 reads as a positive 180 of the
    // 1200 available.
    EXPECT_NEAR(s.scroll->horizontalNormalizedPosition(), 180.0f / 1200, 1e-5f);
    EXPECT_GT(s.valueChanges, 0);
    EXPECT_EQ(s.clicks, 0);
    s.ui.runFrames(10);
    EXPECT_NEAR(s.content->anchoredPosition().x, -180, 1e-3f) << "no inertia: stays";
}

TEST(ScrollRect, InertiaCarriesOnAndSlowsDown) {
    ScrollScene s;
    s.ui.drag({960, 540}, {760, 540}, 5); // 40 px a frame: 2400 units/s
    float released = s.content->anchoredPosition().x;
    // Negative because the content moves left. The bound is far looser than the finger's 2400, so
    // it checks direction and rough size, not an exact speed.
    EXPECT_LT(s.scroll->velocity().x, -800);
    s.ui.frame();
    float v1 = s.scroll->velocity().x;
    s.ui.runFrames(30);
    EXPECT_LT(s.content->anchoredPosition().x, released - 100);
    // Velocity is negative here, so slowing down means rising towards zero.
    EXPECT_GT(s.scroll->velocity().x, v1) << "slows down";
    s.scroll->stopMovement();
    float stopped = s.content->anchoredPosition().x;
    s.ui.frame();
    // Compared exactly: after a stop, not even a small remainder of the glide may move the
    // content.
    EXPECT_EQ(s.content->anchoredPosition().x, stopped);
}

TEST(ScrollRect, ElasticEndsPullBackAfterRelease) {
    ScrollScene s;
    // The pull back to the end must work without inertia, so the glide is switched off to leave it
    // alone at work.
    s.scroll->inertia = false;
    // Content starts at its left end, so all movement to the right is overshoot. The start at x =
    // 700 is on the view but left of the button, which begins at 860.
    s.ui.drag({700, 540}, {1000, 540}, 10); // pull past the left end
    float stretched = s.content->anchoredPosition().x;
    EXPECT_GT(stretched, 0);
    // The finger travels 300 in steps of 30. Even without the first step a one-to-one drag would
    // give 270, so staying under 240 shows resistance.
    EXPECT_LT(stretched, 240) << "rubber band: less than the finger moved";
    s.ui.runSeconds(1.5);
    EXPECT_NEAR(s.content->anchoredPosition().x, 0, 0.5f);
}

TEST(ScrollRect, NormalizedPositionSetsAndReads) {
    ScrollScene s;
    s.scroll->setHorizontalNormalizedPosition(1);
    // Position 1 is the far end: 1800 - 600 = 1200 units to the left.
    EXPECT_NEAR(s.content->anchoredPosition().x, -1200, 1e-3f);
    s.scroll->setHorizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(s.scroll->horizontalNormalizedPosition(), 0.5f, 1e-6f);
    s.scroll->setVelocity({500, 0});
    s.scroll->setHorizontalNormalizedPosition(0.25f);
    EXPECT_EQ(s.scroll->velocity().x, 0) << "setting a position stops the glide";
    s.ui.frame();
    // The position was set three times with no frame between, yet listeners hear once, when the
    // frame runs.
    EXPECT_EQ(s.valueChanges, 1) << "one notification for the frame's change";
}
