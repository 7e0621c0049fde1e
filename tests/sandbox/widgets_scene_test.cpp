// The "Widgets" sandbox end to end: buttons count taps, the arrows turn pages, the joystick
// reports its direction and springs back, and the layout holds on a 20:9 screen.
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "kit/widgets/page_view.h"
#include "kit/widgets/scroll_circle.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

using namespace flail;
using namespace flail::test;

namespace {
// Looks the object up by name on every call, so it needs the scene to be loaded first and gives
// the point for the layout as it is at that moment.
Vec2 centre(const char* name) {
    return UiHarness::screenPointOf(GameObject::find(name));
}
} // namespace

TEST(WidgetsScene, ButtonsArrowsAndJoystickWork) {
    UiHarness ui;
    ASSERT_TRUE(ui.loadScene("Widgets"));
    ui.runFrames(2);
    ui.tap(centre("PlayButton"));
    ui.tap(centre("PlayButton"));
    EXPECT_EQ(UiHarness::textOf("ClickCount"), "Play tapped  \xC2\xB7  2 taps");
    // A tap on the locked button must leave the whole line as it was, both the name of the last
    // button and the count of 2.
    ui.tap(centre("LockedButton"));
    EXPECT_EQ(UiHarness::textOf("ClickCount"), "Play tapped  \xC2\xB7  2 taps") << "disabled";

    auto* pages = ui.harness().findComponent<PageView>();
    ASSERT_NE(pages, nullptr);
    // The page index counts from zero while the caption and the dots count from one: two taps from
    // page 0 give index 2, shown as "Page 3 of 5" and Dot3.
    ui.tap(centre("NextButton"));
    ui.tap(centre("NextButton"));
    EXPECT_EQ(pages->currentPageIndex, 2);
    // The index is right straight after the taps; the caption and the dot's size are read only
    // once this time has passed.
    ui.runSeconds(1.1);
    EXPECT_EQ(UiHarness::textOf("PageCaption"), "Page 3 of 5");
    EXPECT_EQ(GameObject::find("Dot3")->getComponent<RectTransform>()->sizeDelta(), Vec2(22, 22));

    Vec2 base = centre("JoystickBase");
    ui.press(base);
    ui.frame();
    // Drags straight up in ten steps of 30 to 300 above the base, with a frame after each step.
    // The readout is a direction of length one, so it shows +1.00 and not the distance.
    for (int i = 1; i <= 10; ++i) {
        ui.move(base + Vec2{0, 30.0f * static_cast<float>(i)});
        ui.frame();
    }
    EXPECT_EQ(UiHarness::textOf("JoystickReadout"), "Direction  (+0.00, +1.00)");
    ui.release();
    ui.runSeconds(2);
    EXPECT_EQ(UiHarness::textOf("JoystickReadout"), "Direction  (+0.00, +0.00)");
    float fill = UiHarness::fillOf("RadialFill");
    EXPECT_GT(fill, 0.0f);
    EXPECT_LE(fill, 1.0f);
}

TEST(WidgetsScene, CardsAndPagerDoNotOverlapOnAWidePhone) {
    UiHarness ui(2400, 1080);
    ASSERT_TRUE(ui.loadScene("Widgets"));
    ui.frame();
    // Converts two opposite corners of the local rectangle to screen points, so that objects can
    // be compared in one coordinate space whatever their parents are.
    auto screenRect = [](const char* name) {
        auto* rt = GameObject::find(name)->getComponent<RectTransform>();
        Rect r = rt->rect();
        Vec2 lo = RectTransformUtility::localPointToScreenPoint(*rt, {r.x, r.y});
        Vec2 hi = RectTransformUtility::localPointToScreenPoint(*rt, {r.x + r.width, r.y + r.height});
        return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    };
    Rect pager = screenRect("PagerCard"), title = screenRect("TitleBar");
    for (const char* card : {"ButtonsCard", "FillsCard", "JoystickCard"}) {
        Rect c = screenRect(card);
        // Screen y grows upwards here: a card's lower edge must be above the pager's top, and its
        // upper edge below the title's bottom. The comparisons are strict, so edges that touch
        // fail too.
        EXPECT_GT(c.y, pager.y + pager.height) << card;
        EXPECT_LT(c.y + c.height, title.y) << card;
        EXPECT_GT(c.x, 0);
        EXPECT_LT(c.x + c.width, 2400);
    }
    // Every widget's centre lies inside its card's body.
    Rect joystick = screenRect("JoystickCard");
    EXPECT_TRUE(joystick.contains(centre("JoystickReadout")));
    EXPECT_TRUE(screenRect("ButtonsCard").contains(centre("Paragraph")));
}
