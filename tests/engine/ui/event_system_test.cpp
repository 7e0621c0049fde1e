// UI pointer events through the harness: clicks, the top-most target, bubbling, drags and the
// press state of buttons.
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

using namespace flail;
using namespace flail::test;

namespace {

// Drives pointer input through the harness and checks which object is told about it. Input is
// queued with press, move and release, and takes effect when a frame runs, so the tests step
// frames between the states they want to see. The scene here supplies a centred button that counts
// its clicks, while the recorder logs the handler calls its object gets as an ordered list of
// words. Together they cover hit order, bubbling to parents, separate fingers, and the point where
// a drag takes a press over.
struct ButtonScene {
    UiHarness ui;
    // Members are initialised in declaration order, so the harness exists before the objects that
    // are built after it and is destroyed after these pointers are gone.
    GameObject* canvas = makeCanvas();
    GameObject* go =
        makeElement("button", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 120})->gameObject();
    Image* image = go->addComponent<Image>();
    Button* button = go->addComponent<Button>();
    int clicks = 0;
    ButtonScene() {
        // The listener keeps the scene's address, so a scene must stay where it was built; a
        // copy's button would still count into the first one.
        button->onClick.addListener([this] { ++clicks; });
        // One frame lays the button out, so that the first tap finds it at the centre of the
        // screen.
        ui.frame();
    }
};

// Records the pointer events its object receives.
struct Recorder : Component,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler {
    std::vector<std::string> seen;
    void onPointerDown(PointerEventData&) override { seen.push_back("down"); }
    void onPointerUp(PointerEventData&) override { seen.push_back("up"); }
    void onPointerClick(PointerEventData&) override { seen.push_back("click"); }
    void onBeginDrag(PointerEventData&) override { seen.push_back("begin"); }
    void onDrag(PointerEventData&) override {
        // Runs of drag calls collapse into one entry, so expected lists don't depend on how many
        // frames a drag lasted.
        if (seen.empty() || seen.back() != "drag") seen.push_back("drag");
    }
    void onEndDrag(PointerEventData&) override { seen.push_back("end"); }
};

} // namespace

TEST(EventSystem, PressAndReleaseOverAButtonClicksItOnce) {
    ButtonScene s;
    s.ui.tap({960, 540});
    EXPECT_EQ(s.clicks, 1);
    // Further frames without input must not repeat the click.
    s.ui.runFrames(3);
    EXPECT_EQ(s.clicks, 1);
    // Press and release within one frame still clicks.
    s.ui.press({1000, 560});
    s.ui.release({1000, 560});
    s.ui.frame();
    EXPECT_EQ(s.clicks, 2);
}

TEST(EventSystem, NoClickWhenReleasedElsewhereOrNotInteractable) {
    ButtonScene s;
    s.ui.press({960, 540});
    s.ui.frame();
    // The button covers x 810 to 1110 and y 480 to 600, so this release lands well off it.
    s.ui.release({100, 100});
    s.ui.frame();
    EXPECT_EQ(s.clicks, 0);
    s.button->setInteractable(false);
    s.ui.tap({960, 540});
    EXPECT_EQ(s.clicks, 0);
}

TEST(EventSystem, ButtonShowsItsPressWhileHeldOverIt) {
    ButtonScene s;
    s.ui.press({960, 540});
    s.ui.frame();
    EXPECT_TRUE(s.button->isPressed());
    EXPECT_EQ(s.image->tint(), s.button->pressedColor);
    EXPECT_NEAR(s.go->transform.localScale().x, s.button->pressedScale, 1e-6f);
    // Nothing in this scene handles drags, so even a 440 px slide leaves the press alive and it
    // can show again on return.
    s.ui.move({960, 100}); // slides off: no press shown, no click later
    s.ui.frame();
    EXPECT_FALSE(s.button->isPressed());
    s.ui.move({965, 545});
    s.ui.frame();
    EXPECT_TRUE(s.button->isPressed());
    s.ui.release({965, 545});
    s.ui.frame();
    EXPECT_FALSE(s.button->isPressed());
    EXPECT_EQ(s.image->tint(), s.button->normalColor);
    EXPECT_NEAR(s.go->transform.localScale().x, 1, 1e-6f);
    EXPECT_EQ(s.clicks, 1);
}

TEST(EventSystem, TheTopMostTargetGetsTheEvent) {
    UiHarness ui;
    GameObject* canvas = makeCanvas();
    auto makeTarget = [&](const std::string& name, GameObject* parent, Vec2 pos) {
        GameObject* go = makeElement(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, {200, 200})
                             ->gameObject();
        // The image is what a pointer can hit; a recorder without a graphic gets events only from
        // a hit on something below it.
        go->addComponent<Image>();
        return go->addComponent<Recorder>();
    };
    Recorder* back = makeTarget("back", canvas, {0, 0});
    Recorder* front = makeTarget("front", canvas, {150, 0});              // later sibling: over back
    Recorder* child = makeTarget("child", back->gameObject(), {-100, 0}); // child of back: over back only
    GameObject* glass = makeElement("glass", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})->gameObject();
    glass->addComponent<Image>()->raycastTarget = false; // on top of everything, but not a target
    ui.frame();
    // Measured from the centre, back spans -100 to 100 and front 50 to 250, so 75 lies in both.
    ui.tap({960 + 75, 540}); // back and front overlap here
    EXPECT_EQ(front->seen, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_TRUE(back->seen.empty());
    ui.tap({960 - 120, 540}); // back and its child overlap here
    EXPECT_EQ(child->seen.size(), 3u);
    EXPECT_TRUE(back->seen.empty());
    // The child ends at 0 and front begins at 50, which leaves the strip between them to back.
    ui.tap({960 + 25, 540}); // back alone
    EXPECT_EQ(back->seen.size(), 3u);
}

TEST(EventSystem, EventsBubbleToTheFirstParentWithAHandler) {
    UiHarness ui;
    GameObject* canvas = makeCanvas();
    GameObject* panel =
        makeElement("panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 400})->gameObject();
    auto* rec = panel->addComponent<Recorder>();
    GameObject* icon = makeElement("icon", panel)->gameObject();
    icon->addComponent<Image>(); // the hit, without handlers of its own
    ui.frame();
    ui.tap({960, 540});
    EXPECT_EQ(rec->seen, (std::vector<std::string>{"down", "up", "click"}));
    // 150 is within the panel's half-width of 200 but off the icon, so no hit exists from which an
    // event could bubble.
    ui.tap({960 + 150, 540}); // the panel has no graphic: nothing is hit there
    EXPECT_EQ(rec->seen.size(), 3u);
}

TEST(EventSystem, ASecondFingerClicksWhileTheFirstIsDown) {
    ButtonScene s;
    // Finger 0 goes down away from the button, so it has no press there to complete later.
    Input::injectPress({100, 100}, 0);
    s.ui.frame();
    Input::injectPress({960, 540}, 1);
    Input::injectRelease({960, 540}, 1);
    s.ui.frame();
    EXPECT_EQ(s.clicks, 1) << "each finger is a pointer of its own";
    EXPECT_TRUE(Input::touch().held) << "the first finger is still the touch";
    EXPECT_EQ(Input::touch().position, Vec2(100, 100));
    // Pressed by one finger, released by another: no click.
    Input::injectPress({960, 540}, 1);
    s.ui.frame();
    // A click needs the press and the release from the same pointer. Finger 0 went down at (100,
    // 100), so lifting it over the button neither clicks nor ends finger 1's press.
    Input::injectRelease({960, 540}, 0);
    s.ui.frame();
    EXPECT_EQ(s.clicks, 1);
    EXPECT_TRUE(s.button->isPressed()) << "finger 1 still holds it";
    Input::injectRelease({960, 540}, 1);
    s.ui.frame();
    EXPECT_EQ(s.clicks, 2);
}

TEST(EventSystem, DragStartsPastTheThresholdAndTakesThePressAway) {
    ButtonScene s;
    // The button is nearer the hit and handles the press itself, so the recorder above it sees no
    // down, up or click, only the drag calls the button doesn't take.
    auto* rec = s.canvas->addComponent<Recorder>(); // the drag handler above the button
    s.ui.press({960, 540});
    s.ui.frame();
    s.ui.move({967, 540}); // under 10 px: still a press
    s.ui.frame();
    EXPECT_TRUE(s.button->isPressed());
    EXPECT_EQ(std::count(rec->seen.begin(), rec->seen.end(), "begin"), 0);
    // Now 15 px from the press, past the threshold of 10: the drag begins and the button loses its
    // press, so the release can't click even though it is still over the button.
    s.ui.move({975, 540});
    s.ui.frame();
    EXPECT_FALSE(s.button->isPressed()) << "the drag took the press";
    s.ui.release({975, 540});
    s.ui.frame();
    EXPECT_EQ(s.clicks, 0);
    EXPECT_EQ(rec->seen, (std::vector<std::string>{"begin", "drag", "end"}));
}

TEST(EventSystem, DragThresholdScalesWithTheScreen) {
    UiHarness ui(3840, 2160);
    // The screen is twice the reference size each way, so the 10 px threshold doubles to 20 and a
    // finger has to travel the same share of the screen.
    EXPECT_NEAR(ui.presentation().eventSystem().dragThresholdPixels(), 20, 1e-4f);
}
