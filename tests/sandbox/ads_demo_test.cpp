// The AdsDemo screen: its buttons reach the ad manager, a card over it takes the touches, and on
// a phone as on a desktop no text or button of it runs into another or out of its card.
#include "services/ad_service.h"
#include "services/ads_tovak.h"
#include "services/simulated_ad_network.h"
#include "support/ui_harness.h"

#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace flail;
using namespace flail::test;

namespace {

// A rectangle in screen pixels, with x0, y0 the lower corner and x1, y1 the upper one. Boxes that
// only share an edge do not overlap, and inside allows half a pixel of rounding on each side.
struct Box {
    float x0, y0, x1, y1;
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool inside(const Box& o) const {
        return x0 >= o.x0 - 0.5f && y0 >= o.y0 - 0.5f && x1 <= o.x1 + 0.5f && y1 <= o.y1 + 0.5f;
    }
};

// Maps two opposite corners to the screen, which bounds the rectangle only while it is not
// rotated.
Box screenBox(const RectTransform& rt, Rect r) {
    Vec2 a = RectTransformUtility::localPointToScreenPoint(rt, {r.x, r.y});
    Vec2 b = RectTransformUtility::localPointToScreenPoint(rt, {r.x + r.width, r.y + r.height});
    return {a.x, a.y, b.x, b.y};
}

/// Where a text's glyphs are drawn inside its rectangle, as the text places them.
Box glyphBox(const Text& t) {
    const RectTransform& rt = *t.rectTransform();
    Rect r = rt.rect();
    Vec2 size = t.renderedSize();
    // The alignment's nine values run row by row from the top left, so the remainder by 3 is the
    // column and the quotient is the row. Value 5 gives column 2 and row 1: right, middle.
    int col = static_cast<int>(t.alignment()) % 3, row = static_cast<int>(t.alignment()) / 3;
    float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - size.x) * 0.5f : r.x + r.width - size.x;
    // y points up, so top is the upper edge of the text. In a rectangle from 0 to 100 with text 40
    // high, the middle row gives top = 70, and the glyphs span 30 to 70.
    float top = row == 0 ? r.y + r.height : row == 1 ? r.y + (r.height + size.y) * 0.5f : r.y + size.y;
    return screenBox(rt, {x, top - size.y, size.x, size.y});
}

/// The screen's own texts (not the advert overlay's) with their glyph boxes, and its buttons.
void expectNothingRunsIntoAnything(UiHarness& ui, const std::string& where) {
    // Drawing is on only for these two frames, because renderedSize, which glyphBox uses, has to
    // be up to date before anything is measured.
    ui.presentation().setDrawEnabled(true);
    ui.frame(0); // the texts take their drawn size
    ui.frame(0);
    ui.presentation().setDrawEnabled(false);
    struct Shown {
        Text* text;
        Box glyphs;
    };
    std::vector<Shown> texts;
    // Hidden and empty texts draw nothing to collide with. Canvases with a sorting order of 1000
    // or more belong to the advert overlay, which is meant to cover the screen.
    for (Text* t : ui.engine().findObjectsOfType<Text>()) {
        if (!t->gameObject()->activeInHierarchy() || t->text().empty() || !t->canvas() ||
            t->canvas()->sortingOrder >= 1000)
            continue;
        texts.push_back({t, glyphBox(*t)});
    }
    // Without a minimum count, a screen that failed to build its texts would pass every check
    // below.
    ASSERT_GT(texts.size(), 15u) << where;
    for (size_t i = 0; i < texts.size(); ++i) {
        const Shown& a = texts[i];
        // Inside what holds it: a button's label in the button, a row in its card.
        GameObject* holder = a.text->transform().parent();
        // Climbs to the nearest network card or button. Failing both, it stops one level below the
        // root: for root, panel, row, text it starts at the row and ends at the panel, which
        // becomes the box the text must stay in.
        while (holder && holder->name != "NetworkCard" && !holder->getComponent<Button>() &&
               holder->transform.parent() && holder->transform.parent()->transform.parent())
            holder = holder->transform.parent();
        const RectTransform* box = holder ? holder->getComponent<RectTransform>() : nullptr;
        if (box) {
            EXPECT_TRUE(a.glyphs.inside(screenBox(*box, box->rect())))
                << "'" << a.text->text() << "' runs out of " << holder->name << " on " << where;
        }
        // Starting at i + 1 compares each pair once and never a text with itself.
        for (size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(a.glyphs.overlaps(texts[j].glyphs))
                << "'" << a.text->text() << "' and '" << texts[j].text->text() << "' overlap on " << where;
    }
    // Buttons are compared only with each other, since a label lies inside its own button and
    // would count as an overlap.
    std::vector<std::pair<std::string, Box>> buttons;
    for (Button* b : ui.engine().findObjectsOfType<Button>()) {
        const RectTransform* rt = b->gameObject()->getComponent<RectTransform>();
        if (b->gameObject()->activeInHierarchy() && rt && rt->canvas() && rt->canvas()->sortingOrder < 1000)
            buttons.push_back({b->gameObject()->name, screenBox(*rt, rt->rect())});
    }
    for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = i + 1; j < buttons.size(); ++j)
            EXPECT_FALSE(buttons[i].second.overlaps(buttons[j].second))
                << buttons[i].first << " and " << buttons[j].first << " overlap on " << where;
}

// Measures the layout twice on each screen shape, once the ad status is in and again after the
// cards have gone, because the texts change length between the two.
TEST(AdsDemo, NoTextOrButtonRunsIntoAnotherOnAPhoneOrADesktop) {
    const struct {
        int w, h;
        SafeInsets insets;
    } shapes[] = {{844, 390, {47, 47, 0, 21}}, {1920, 1080, {}}, {1440, 1080, {}}, {2400, 1080, {}}};
    for (const auto& s : shapes) {
        const std::string where = std::to_string(s.w) + "x" + std::to_string(s.h);
        UiHarness ui{s.w, s.h};
        ui.presentation().setSafeInsets(s.insets);
        ASSERT_TRUE(ui.loadScene("AdsDemo"));
        // Each pass runs a frame and gives up at least a millisecond of real time, so the status
        // gets 3 s or more to arrive. If it never does, the assertion after the loop fails instead
        // of the test hanging.
        for (int i = 0; i < 3000 && !AdsTovak::Instence()->statusDone(); ++i) {
            ui.frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(AdsTovak::Instence()->statusDone()) << where;
        ui.runFrames(2);
        expectNothingRunsIntoAnything(ui, where + ", the status in");
        // The tour's interstitial and rewarded video have come and gone: the longest readings.
        ui.runSeconds(13);
        // The second measurement counts only once the cards are gone, so a card still up fails the
        // test here.
        ASSERT_EQ(SimulatedAdNetwork::active()->card(), SimulatedAdNetwork::Card::None) << where;
        expectNothingRunsIntoAnything(ui, where + ", after the cards");
    }
}

// Taps go in as screen points, so whatever lies on top at that point receives them, just as with a
// finger.
TEST(AdsDemo, ButtonsShowTheCardsAndACardSwallowsTheNextTap) {
    {
        UiHarness ui{2400, 1080};
        ASSERT_TRUE(ui.loadScene("AdsDemo"));
        ui.frame();
        SimulatedAdNetwork& n = *SimulatedAdNetwork::active();
        // The interstitial has to be loaded before its button can show a card, so the test waits
        // for it with a bounded loop.
        for (int i = 0; i < 3000 && !n.isInterstitialReady(); ++i) {
            ui.frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(n.isInterstitialReady());
        n.settings.autoCardSeconds = 30;
        GameObject* banner = GameObject::find("BannerButton");
        ASSERT_NE(banner, nullptr);
        ui.tap(UiHarness::screenPointOf(GameObject::find("InterstitialButton")));
        EXPECT_EQ(n.card(), SimulatedAdNetwork::Card::Interstitial);
        ui.tap(UiHarness::screenPointOf(banner)); // under the card: the banner stays
        EXPECT_TRUE(n.bannerVisible());
        // The simulated card cannot be closed at once, so the wait must outlast that delay before
        // closeCard is called.
        ui.runSeconds(2.1); // the close button is up
        n.closeCard();
        EXPECT_EQ(n.card(), SimulatedAdNetwork::Card::None);
        // The same tap at the same point now hides the banner. This proves that the earlier one
        // was stopped by the card and did not merely miss the button.
        ui.tap(UiHarness::screenPointOf(banner));
        EXPECT_FALSE(n.bannerVisible());
    }
}

} // namespace
