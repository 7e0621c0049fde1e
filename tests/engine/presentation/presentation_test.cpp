// The headless presentation: screenshots, drawing on and off, the overlay and keys.
#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/ui/frame_time_overlay.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace flail;
using namespace flail::test;

TEST(Presentation, ScreenshotWritesThePngOfTheLastFrame) {
    UiHarness ui(320, 200, true);
    GameObject::create("cam")->addComponent<Camera>()->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
    std::filesystem::path png = ui.harness().dataDir() / "shot.png";
    LogCapture log;
    // Asked for before the first frame, the screenshot has no picture to save: it returns false
    // and logs an error.
    EXPECT_FALSE(ui.presentation().saveScreenshot(png.string())) << "nothing drawn yet";
    EXPECT_TRUE(log.has(LogLevel::Error, "no frame"));
    ui.frame();
    ASSERT_TRUE(ui.presentation().saveScreenshot(png.string()));
    std::ifstream in(png, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    // A PNG file starts with one non-text byte followed by the letters "PNG", hence the offset of
    // 1.
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(png), 100u);
    // The camera's background in bytes: 0.2, 0.4 and 0.6 times 255 give 51, 102 and 153.
    EXPECT_EQ(ui.pixelAt({10, 10}), Color32(51, 102, 153, 255));
    // Missing folders are not created; the save reports failure instead.
    EXPECT_FALSE(ui.presentation().saveScreenshot((ui.harness().dataDir() / "no/such/dir/x.png").string()));
}

TEST(Presentation, DrawingCanBeSwitchedOff) {
    UiHarness ui(320, 200, true);
    ui.frame();
    EXPECT_GT(ui.presentation().lastFrameStats().drawCalls, 0);
    ui.presentation().setDrawEnabled(false);
    ui.frame();
    EXPECT_EQ(ui.presentation().lastFrameStats().drawCalls, 0);
    // A frame was drawn earlier, but the latest one was not, so there is nothing to save until
    // drawing is back on and another frame has run.
    EXPECT_FALSE(ui.presentation().saveScreenshot((ui.harness().dataDir() / "off.png").string()));
    ui.presentation().setDrawEnabled(true);
    ui.frame();
    EXPECT_TRUE(ui.presentation().saveScreenshot((ui.harness().dataDir() / "on.png").string()));
}

TEST(Presentation, AStillScreenIsDrawnOnceThenPacedSlowerAndAChangeIsDrawnAtOnce) {
    UiHarness ui(320, 200, true);
    GameObject::create("cam")->addComponent<Camera>()->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
    GameObject* canvas = makeCanvas();
    RectTransform* rt = makeElement("box", canvas, {0, 1}, {0, 1}, {0, 1}, {}, {100, 100});
    Image* box = rt->gameObject()->addComponent<Image>();
    box->setColor(Color(1, 0, 0, 1));
    ui.frame();
    EXPECT_GT(ui.presentation().lastFrameStats().drawCalls, 0);
    // Later checks are relative to this value, so they do not depend on what the first frame
    // counted.
    const int before = ui.presentation().framesUnchanged();
    ui.harness().runFrames(5);
    EXPECT_EQ(ui.presentation().framesUnchanged(), before + 5);
    EXPECT_EQ(ui.presentation().lastFrameStats().drawCalls, 0) << "nothing sent to the device";
    // Pixel rows count from the bottom: 190 of 200 lies near the top, inside the box in the
    // top-left corner.
    EXPECT_EQ(ui.pixelAt({10, 190}), Color32(255, 0, 0, 255)) << "the screen still holds the frame";
    // A moment's stillness keeps the frame rate; a longer one slows it, any input waking it.
    EXPECT_EQ(ui.presentation().pacingRate(), 60);
    EXPECT_FALSE(ui.presentation().pacingWakesOnInput());
    // These frames come on top of the five still ones above, so the threshold is passed for
    // certain.
    ui.harness().runFrames(Presentation::STILL_FRAMES);
    EXPECT_EQ(ui.presentation().pacingRate(), 20);
    EXPECT_TRUE(ui.presentation().pacingWakesOnInput());

    box->setColor(Color(0, 1, 0, 1));
    ui.frame();
    EXPECT_GT(ui.presentation().lastFrameStats().drawCalls, 0);
    EXPECT_EQ(ui.pixelAt({10, 190}), Color32(0, 255, 0, 255));
    // The changed frame neither raises nor resets this total, while the pacing below returns to 60
    // at once. The total therefore cannot be read as the length of the current still period.
    EXPECT_EQ(ui.presentation().framesUnchanged(), before + 5 + Presentation::STILL_FRAMES);
    EXPECT_EQ(ui.presentation().pacingRate(), 60) << "a change brings the full rate back at once";
    EXPECT_FALSE(ui.presentation().pacingWakesOnInput());
}

TEST(Presentation, FrameTimeKeyTogglesTheOverlayAndBackKeyLastsOneFrame) {
    UiHarness ui(640, 360, true);
    GameObject::create("cam")->addComponent<Camera>()->backgroundColor = Color::black();
    // The switch is static, so an earlier test could have left the overlay on. It has to be off
    // for the black pixel below and for the first key press to turn it on.
    FrameTimeOverlay::setVisible(false);
    ui.frame();
    EXPECT_EQ(ui.pixelAt({20, 345}), Color32(0, 0, 0, 255));
    Input::injectKey(Key::FrameTimeOverlay);
    ui.frame();
    EXPECT_TRUE(FrameTimeOverlay::visible());
    EXPECT_NE(ui.pixelAt({20, 345}), Color32(0, 0, 0, 255)) << "the overlay's panel in the top-left corner";
    // Both keys arrive before the same frame and both must take effect in it. With no new key the
    // following frame clears the back key again.
    Input::injectKey(Key::FrameTimeOverlay);
    Input::injectKey(Key::Back);
    ui.frame();
    EXPECT_FALSE(FrameTimeOverlay::visible());
    EXPECT_TRUE(Input::backKeyDown());
    ui.frame();
    EXPECT_FALSE(Input::backKeyDown());
}

TEST(Presentation, AMissingFontIsLoggedOnceAndTextsStayEmpty) {
    // Sets up the presentation by hand instead of through UiHarness, to give it a font path that
    // does not exist.
    Harness h;
    PresentationConfig cfg;
    cfg.width = 320;
    cfg.height = 200;
    cfg.fontPath = (h.dataDir() / "no-such-font.ttf").string();
    // Capturing starts before create(), so the single allowed error is counted whether it is
    // logged there or during a frame.
    LogCapture log;
    auto p = Presentation::create(cfg);
    ASSERT_NE(p, nullptr);
    h.engine().addHooks(p.get());
    GameObject* canvas = makeCanvas();
    auto* t = makeElement("label", canvas)->gameObject()->addComponent<Text>();
    t->setText("Hello");
    h.runFrames(5);
    EXPECT_EQ(log.count(LogLevel::Error, "cannot open font"), 1);
    // The failed attempt counts as the one rasterization; four more frames with the same text must
    // not add to it.
    EXPECT_EQ(t->rasterizations(), 1) << "not retried every frame";
    EXPECT_EQ(t->renderedSize(), Vec2(0, 0));
    // The engine was given a raw pointer, and `p` is destroyed before `h` because it was declared
    // later. The hooks must come off here, or the engine would be left with a dangling pointer.
    h.engine().removeHooks(p.get());
}
