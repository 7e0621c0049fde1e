// Under a phone's notch and rounded corners: a modal shade dims the strips beside the safe area
// as it dims the rest (and follows a turn of the phone), while what sits on it stays in the safe
// area; a menu's backdrop runs on into the strips with no seam.
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "kit/ui_kit.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace flail;
using namespace flail::test;

namespace {
int difference(Color32 a, Color32 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}
} // namespace

TEST(FullBleed, AShadeDimsTheStripsBesideTheSafeAreaAndWhatIsOnItStaysInside) {
    UiHarness ui(844, 390, true);
    ui.presentation().setSafeInsets({47, 47, 0, 21}); // left, right, top, bottom
    // A bright game under everything, over the whole screen.
    GameObject* game = UiFactory::canvas("Game");
    game->getComponent<Canvas>()->fitSafeArea = false;
    UiFactory::image("Bright", game, UiLayout::fill(), nullptr, Color::white());
    GameObject* canvas = UiFactory::canvas("Panels");
    canvas->getComponent<Canvas>()->sortingOrder = 5;
    GameObject* shade = UiKit::scrim("Shade", canvas)->gameObject();
    RectTransform* card =
        UiFactory::element("Card", shade, UiLayout::stretch({0, 0}, {1, 1}, {0, 0}, {0, 0}));
    ui.frame();
    const Color32 inside = ui.pixelAt({422, 200});
    EXPECT_GT(difference(inside, Color32::from(Color::white())), 300) << "the shade dims";
    for (Vec2 strip : {Vec2{20, 200}, Vec2{824, 200}, Vec2{422, 8}, Vec2{5, 5}})
        EXPECT_LE(difference(ui.pixelAt(strip), inside), 3) << strip.x << ", " << strip.y;
    Vec2 corners[4];
    card->getCanvasCorners(corners);
    const Canvas* c = card->canvas();
    EXPECT_NEAR(c->canvasToScreen(corners[0]).x, 47, 0.5f);
    EXPECT_NEAR(c->canvasToScreen(corners[0]).y, 21, 0.5f);
    EXPECT_NEAR(c->canvasToScreen(corners[2]).x, 844 - 47, 0.5f);

    // Turned the other way: the notch on the right, the home bar still along the bottom.
    ui.presentation().setSafeInsets({0, 60, 0, 21});
    ui.frame();
    ui.frame();
    EXPECT_LE(difference(ui.pixelAt({830, 200}), inside), 3);
    EXPECT_LE(difference(ui.pixelAt({3, 200}), inside), 3);
    shade->setActive(false);
    ui.frame();
    EXPECT_EQ(ui.pixelAt({830, 200}), Color32::from(Color::white())) << "the strips go with the shade";
}

TEST(FullBleed, AMenuBackdropRunsOnUnderTheNotch) {
    UiHarness ui(844, 390, true);
    ui.presentation().setSafeInsets({47, 47, 0, 21});
    UiKit::menuScreen("Canvas");
    ui.frame();
    // The gradient runs top to bottom: across a row the strip and the safe area beside it match.
    for (float y : {100.0f, 200.0f, 300.0f}) {
        EXPECT_LE(difference(ui.pixelAt({20, y}), ui.pixelAt({60, y})), 6) << "left, row " << y;
        EXPECT_LE(difference(ui.pixelAt({824, y}), ui.pixelAt({784, y})), 6) << "right, row " << y;
    }
    EXPECT_LE(difference(ui.pixelAt({422, 5}), ui.pixelAt({422, 30})), 6) << "along the bottom";
}
