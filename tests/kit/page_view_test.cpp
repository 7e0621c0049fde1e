// PageView: page positions, jumps and glides, the drag-end page choice with its one-page limit,
// and warnings for pages out of range.
#include "engine/base/log.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "kit/widgets/page_view.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

using namespace flail;
using namespace flail::test;

namespace {

// A 800x400 view at the screen's centre over `pages` pages each as wide as the view.
struct Pages {
    UiHarness ui;
    GameObject* canvas = makeCanvas();
    RectTransform* view =
        makeElement("view", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {800, 400});
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    PageView* pv = nullptr;
    std::vector<int> changes;
    PointerEventData ev;

    explicit Pages(int pages) {
        view->gameObject()->addComponent<Image>();
        content = makeElement("content", view->gameObject(), {0, 0}, {0, 1}, {0, 0.5f}, {},
                              {800.0f * static_cast<float>(pages), 0});
        for (int i = 0; i < pages; ++i)
            makeElement("page" + std::to_string(i), content->gameObject(), {0, 0}, {0, 1}, {0, 0.5f},
                        {800.0f * static_cast<float>(i), 0}, {800, 0});
        scroll = view->gameObject()->addComponent<ScrollRect>();
        scroll->content = content;
        scroll->inertia = false;
        pv = view->gameObject()->addComponent<PageView>();
        pv->OnPageChanged.addListener([this](int i) { changes.push_back(i); });
    }
    float pos() const { return scroll->horizontalNormalizedPosition(); }
    // A drag from the current position to `to`, lasting `seconds` of real time.
    void dragTo(float to, double seconds) {
        pv->onBeginDrag(ev);
        ui.frame(seconds);
        scroll->setHorizontalNormalizedPosition(to);
        pv->onEndDrag(ev);
    }
};

} // namespace

TEST(PageView, PositionsAreEvenlySpacedForViewWidePages) {
    struct Case {
        int pages;
        std::vector<float> positions;
    };
    const Case cases[] = {
        {4, {0, 1.0f / 3, 2.0f / 3, 1}}, {5, {0, 0.25f, 0.5f, 0.75f, 1}}, {1, {0, 1}}, {2, {0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pages);
        Pages p(c.pages);
        ASSERT_EQ(p.pv->posList.size(), c.positions.size());
        for (size_t i = 0; i < c.positions.size(); ++i)
            EXPECT_NEAR(p.pv->posList[i], c.positions[i], 1e-6f);
        EXPECT_EQ(p.pv->currentPageIndex, 0);
        EXPECT_TRUE(p.changes.empty()) << "creation does not notify";
    }
}

TEST(PageView, OnePageStillHasTwoPositions) {
    Pages p(1);
    p.pv->pageTo(1);
    EXPECT_EQ(p.pv->currentPageIndex, 1);
    EXPECT_EQ(p.changes, std::vector<int>{1});
}

TEST(PageView, JumpsSetPositionAndNotifyOnlyOnAChange) {
    Pages p(5);
    p.pv->pageTo(2);
    EXPECT_NEAR(p.pos(), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(p.pv->targethorizontal, 0.5f);
    p.pv->pageToNext();
    p.pv->pageToPrev();
    p.pv->pageToPrev();
    EXPECT_EQ(p.changes, (std::vector<int>{2, 3, 2, 1}));
    EXPECT_NEAR(p.pos(), 0.25f, 1e-4f);

    // The current page again only re-positions.
    p.scroll->setHorizontalNormalizedPosition(0.3f);
    p.pv->pageTo(1);
    EXPECT_NEAR(p.pos(), 0.25f, 1e-4f);
    p.pv->SetPageIndex(1);
    EXPECT_EQ(p.changes.size(), 4u);
}

TEST(PageView, OutOfRangePagesWarnAndChangeNothing) {
    Pages p(5);
    p.pv->pageTo(1);
    p.changes.clear();
    LogCapture log;
    for (int bad : {-1, 5}) {
        p.pv->pageTo(bad);
        p.pv->smoothPageTo(bad);
    }
    EXPECT_EQ(log.count(LogLevel::Warning, "out of range"), 4);
    EXPECT_EQ(p.pv->currentPageIndex, 1);
    EXPECT_NEAR(p.pos(), 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(p.pv->targethorizontal, 0.25f);
    EXPECT_TRUE(p.pv->stopMove);
    EXPECT_TRUE(p.changes.empty());
    // Walking past the last page warns the same way.
    p.pv->pageTo(4);
    p.pv->pageToNext();
    EXPECT_EQ(p.pv->currentPageIndex, 4);
    EXPECT_EQ(log.count(LogLevel::Warning, "out of range"), 5);
}

TEST(PageView, DragEndChoosesByDistanceAndSpeed) {
    // Five pages, on page 1 (0.25); a drag to 0.30.
    struct Case {
        double seconds;
        int page;
    };
    for (Case c : {Case{0.1, 2}, Case{1.0, 1}}) {
        SCOPED_TRACE(c.seconds);
        Pages p(5);
        p.pv->pageTo(1);
        p.changes.clear();
        p.dragTo(0.30f, c.seconds);
        EXPECT_EQ(p.pv->currentPageIndex, c.page);
        EXPECT_FLOAT_EQ(p.pv->targethorizontal, p.pv->posList[static_cast<size_t>(c.page)]);
        EXPECT_FALSE(p.pv->isDrag);
        EXPECT_FALSE(p.pv->stopMove);
        EXPECT_EQ(p.changes, c.page == 1 ? std::vector<int>{} : std::vector<int>{c.page});
    }
}

TEST(PageView, StepsAtMostOnePageEitherWay) {
    {                 // one harness (one engine) at a time
        Pages fwd(5); // a fast flick across three pages
        fwd.dragTo(0.6f, 0.05);
        EXPECT_EQ(fwd.pv->currentPageIndex, 1);
    }
    {
        Pages back(5); // a slow drag back by two pages
        back.pv->pageTo(3);
        back.dragTo(0.25f, 1.0);
        EXPECT_EQ(back.pv->currentPageIndex, 2);
    }
}

TEST(PageView, HalfWayReleaseSnapsToTheLowerPage) {
    Pages p(5);
    p.pv->pageTo(2);
    p.scroll->setHorizontalNormalizedPosition(0.375f); // between pages 1 and 2
    ASSERT_EQ(p.pos(), 0.375f);
    p.dragTo(0.375f, 0.5); // no movement: t = p
    EXPECT_EQ(p.pv->currentPageIndex, 1);
}

TEST(PageView, ReleaseAtTheSameInstantIsAReleaseWithoutFlick) {
    Pages p(5);
    p.pv->onBeginDrag(p.ev);
    p.scroll->setHorizontalNormalizedPosition(0.2f);
    p.pv->onEndDrag(p.ev);                // dt = 0
    EXPECT_EQ(p.pv->currentPageIndex, 1); // nearest to 0.2, no projection
}

TEST(PageView, GlideEasesToTheTargetInOneSecond) {
    Pages p(5);
    p.pv->smoothPageTo(3);
    EXPECT_EQ(p.pv->currentPageIndex, 3) << "the index changes at once";
    EXPECT_EQ(p.changes, std::vector<int>{3});
    p.ui.runSeconds(0.25);
    float quarter = p.pos();
    EXPECT_GT(quarter, 0.1f);
    EXPECT_LT(quarter, 0.75f);
    EXPECT_FALSE(p.pv->stopMove);
    p.ui.runSeconds(0.76);
    EXPECT_NEAR(p.pos(), 0.75f, 1e-4f);
    EXPECT_TRUE(p.pv->stopMove);
}

TEST(PageView, AQuickDragThroughTheEventSystemTurnsOnePage) {
    Pages p(5);
    p.ui.frame();
    // 300 px to the left in 0.1 s: the content follows, then the view glides to page 1.
    p.ui.drag({1200, 540}, {900, 540}, 5, 0.02);
    EXPECT_EQ(p.pv->currentPageIndex, 1);
    EXPECT_EQ(p.changes, std::vector<int>{1});
    p.ui.runSeconds(1.1);
    EXPECT_NEAR(p.pos(), 0.25f, 1e-4f);
    EXPECT_NEAR(p.content->anchoredPosition().x, -800, 0.05f);
}
