// The landscape game area: fitted with bars into a narrow or portrait window, drawn and touched
// in the same place, resized live; the safe area keeps canvas edges clear of notches.
#include "engine/presentation/game_area.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

using namespace flail;
using namespace flail::test;

TEST(GameArea, NarrowWindowsGetALandscapeAreaBetweenBars) {
    struct Case {
        int w, h;
        SafeInsets safe;
        int x, y, width, height;
        SafeInsets insets;
    };
    const Case cases[] = {
        {2400, 1080, {}, 0, 0, 2400, 1080, {}},                           // a wide phone: all of it
        {1024, 768, {}, 0, 0, 1024, 768, {}},                             // exactly 4:3: all of it
        {1080, 1920, {}, 0, 555, 1080, 810, {}},                          // portrait: 4:3, centred
        {800, 800, {}, 0, 100, 800, 600, {}},                             // square
        {2400, 1080, {120, 0, 0, 40}, 0, 0, 2400, 1080, {120, 0, 0, 40}}, // a notch on the left
        {1080, 1920, {0, 0, 140, 600}, 0, 555, 1080, 810, {0, 0, 0, 45}}, // bars absorb what they cover
    };
    for (const Case& c : cases) {
        GameArea a = GameArea::fit(c.w, c.h, c.safe);
        EXPECT_EQ(a.x, c.x) << c.w << "x" << c.h;
        EXPECT_EQ(a.y, c.y) << c.w << "x" << c.h;
        EXPECT_EQ(a.width, c.width) << c.w << "x" << c.h;
        EXPECT_EQ(a.height, c.height) << c.w << "x" << c.h;
        EXPECT_EQ(a.insets, c.insets) << c.w << "x" << c.h;
        EXPECT_EQ(a.letterboxed(), c.width != c.w || c.height != c.h);
    }
}

namespace {
/// A red button in the canvas' top-left corner (anchored there, 200x100 canvas units).
struct CornerButton {
    GameObject* canvas = makeCanvas();
    RectTransform* rt = makeElement("corner", canvas, {0, 1}, {0, 1}, {0, 1}, {}, {200, 100});
    Button* button = nullptr;
    int clicks = 0;
    CornerButton() {
        rt->gameObject()->addComponent<Image>()->setColor(Color(1, 0, 0, 1));
        button = rt->gameObject()->addComponent<Button>();
        button->onClick.addListener([this] { ++clicks; });
    }
};
} // namespace

TEST(GameArea, APortraitWindowDrawsAndTouchesTheGameInItsArea) {
    UiHarness ui(1080, 1920, true);
    GameObject::create("cam")->addComponent<Camera>()->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
    CornerButton b;
    ui.frame();
    ASSERT_EQ(Screen::width(), 1080);
    ASSERT_EQ(Screen::height(), 810) << "the game sees a landscape screen";
    const Vec2 origin = ui.presentation().gameArea().originFromBottomLeft();
    EXPECT_EQ(origin, Vec2(0, 555));
    Vec2 centre = UiHarness::screenPointOf(b.rt->gameObject());
    EXPECT_GT(centre.y, 700) << "near the top of the game area";
    // Drawn where the game area is, with black bars above and below.
    EXPECT_EQ(ui.pixelAt(centre + origin), Color32(255, 0, 0, 255));
    EXPECT_EQ(ui.pixelAt({540, 1900}), Color32(0, 0, 0, 255)) << "bar above";
    EXPECT_EQ(ui.pixelAt({540, 20}), Color32(0, 0, 0, 255)) << "bar below";
    EXPECT_EQ(ui.pixelAt({540, 960}), Color32(51, 102, 153, 255)) << "the world in between";
    // A tap where the window shows the button presses it (the platform reports window points);
    // the same numbers taken as a window point, in the bar below it, do not.
    auto windowTap = [&](Vec2 p) {
        Input::submitPointer(PointerPhase::Down, MOUSE_POINTER_ID, p);
        Input::submitPointer(PointerPhase::Up, MOUSE_POINTER_ID, p);
        ui.frame();
    };
    windowTap(centre + origin);
    EXPECT_EQ(b.clicks, 1);
    windowTap(centre - Vec2(0, 555));
    EXPECT_EQ(b.clicks, 1);
    ui.tap(centre); // injected points are game-area points already
    EXPECT_EQ(b.clicks, 2);
}

TEST(GameArea, ResizingALiveWindowKeepsTheCanvasWhole) {
    UiHarness ui(1920, 1080, true);
    GameObject::create("cam")->addComponent<Camera>();
    CornerButton b;
    ui.frame();
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1000, 1000}, std::pair{2400, 1080}}) {
        ui.presentation().resize(w, h);
        ui.frame();
        Vec2 centre = UiHarness::screenPointOf(b.rt->gameObject());
        EXPECT_GE(Screen::aspect(), GameArea::MIN_ASPECT - 0.01f) << w << "x" << h;
        EXPECT_GT(centre.x, 0) << w << "x" << h;
        EXPECT_LT(centre.y, static_cast<float>(Screen::height())) << w << "x" << h;
        int before = b.clicks;
        ui.tap(centre);
        EXPECT_EQ(b.clicks, before + 1) << w << "x" << h;
    }
}

TEST(GameArea, CanvasesKeepTheirEdgesInTheSafeArea) {
    UiHarness ui(2400, 1080);
    CornerButton b;
    ui.presentation().setSafeInsets({150, 0, 60, 0}); // a notch on the left, a rounded top
    ui.frame();
    EXPECT_EQ(Screen::safeArea(), (Rect{150, 0, 2250, 1020}));
    Canvas* canvas = b.canvas->getComponent<Canvas>();
    const float k = canvas->scaleFactor();
    // The button's centre sits half its size in from the safe area's top-left corner.
    Vec2 centre = UiHarness::screenPointOf(b.rt->gameObject());
    EXPECT_NEAR(centre.x, 150 + 100 * k, 0.5f);
    EXPECT_NEAR(centre.y, 1020 - 50 * k, 0.5f);
    EXPECT_EQ(canvas->screenToCanvas({1200, 540}), Vec2(0, 0)) << "the origin stays at the centre";
    ui.tap(centre);
    EXPECT_EQ(b.clicks, 1) << "touched where it is drawn";
    canvas->fitSafeArea = false;
    ui.frame();
    centre = UiHarness::screenPointOf(b.rt->gameObject());
    EXPECT_NEAR(centre.x, 100 * k, 0.5f);
    EXPECT_NEAR(centre.y, 1080 - 50 * k, 0.5f);
    ui.presentation().setSafeInsets({});
}
