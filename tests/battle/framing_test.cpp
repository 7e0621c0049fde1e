// The fight stays in frame: seeded bot fights checked frame by frame — a living opponent is on
// screen or its edge marker shows in every fight frame (a fight per screen shape, always run).
// The table over levels (one, two and three opponents) x screen shapes x seeds is opt-in
// (FLAIL_FRAMING=1, about a minute): it prints the shares and also holds the goals that the
// opponents' centres are in view in at least 95 % of fight frames and that the median frame
// shows at most 10 % of ground beyond the walls. Also the marker's place at the edge, and the
// beyond-walls share of a view.
#include "battle/framing_monitor.h"
#include "battle/level/level_runner.h"
#include "battle/offscreen_marker.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace flail;
using namespace flail::test;

TEST(OffscreenMarker, HugsTheEdgeNearestTheFighter) {
    const Rect inner{-10, -5, 20, 10};
    struct Case {
        Vec2 at, expected;
    } cases[] = {
        {{30, 0}, {10, 0}},   // straight right
        {{-30, 0}, {-10, 0}}, // straight left
        {{0, 20}, {0, 5}},    // above
        {{20, 20}, {10, 5}},  // past a corner: in the corner
        {{40, -3}, {10, -3}}, // right and a little low: on the right edge at its height
    };
    for (const Case& c : cases) {
        Vec2 p = OffscreenMarker::edgePoint(inner, c.at);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
    }
}

TEST(FramingMonitor, ShareOfTheViewBeyondTheWalls) {
    EXPECT_FLOAT_EQ(FramingMonitor::shareOutside({-5, -5, 10, 10}, 10, 10), 0);
    EXPECT_FLOAT_EQ(FramingMonitor::shareOutside({5, -5, 10, 10}, 10, 10), 0.5f);
    EXPECT_FLOAT_EQ(FramingMonitor::shareOutside({5, 5, 10, 10}, 10, 10), 0.75f);
    EXPECT_FLOAT_EQ(FramingMonitor::shareOutside({20, 0, 10, 10}, 10, 10), 1);
}

namespace {

struct Shape {
    const char* name;
    int width, height;
};

/// One seeded bot fight of `level` on a `shape` screen, checked each fight frame; its tally.
/// `level` counts from 1, as the level screen and --level do.
FramingTally fight(int level, const Shape& shape, uint32_t seed) {
    resetProcessState();
    FramingTally::process() = {};
    HarnessOptions ho;
    ho.seed = seed;
    UiHarness ui(shape.width, shape.height, false, ho);
    Harness& h = ui.harness();
    OneLevelMode::saveLevelCurrent(level - 1);
    Data::setUserGuideFinish();
    OneLevelScene::settings().bot = 1;
    OneLevelScene::settings().print = false;
    OneLevelScene::settings().quitAfterResult = -1;
    h.loadScene(OneLevelScene::NAME);
    OneLevelScene::settings() = {};
    h.frame();
    auto* flow = h.findComponent<GaintGameManager>();
    auto* monitor = h.findComponent<FramingMonitor>();
    EXPECT_TRUE(flow && monitor);
    if (!flow || !monitor) return {};
    long counted = 0;
    for (int i = 0; i < 150 * 60 && !(flow->outcome().shown && !flow->resultPending()); ++i) {
        h.frame();
        if (!monitor->lastCounted) continue;
        ++counted;
        EXPECT_TRUE(monitor->lastInView || monitor->lastMarked)
            << "level " << level << " " << shape.name << " seed " << seed << " frame " << i
            << ": an opponent off screen and not marked";
    }
    FramingTally t = FramingTally::process();
    EXPECT_EQ(t.frames, counted);
    return t;
}

} // namespace

const Shape SHAPES[] = {
    {"16:9", 1920, 1080}, {"20:9", 2400, 1080}, {"21:9", 2520, 1080}, {"4:3", 1440, 1080}};

TEST(Framing, EveryLivingOpponentIsOnScreenOrMarked) {
    for (const Shape& shape : SHAPES) {
        FramingTally t = fight(shape.width == 1440 ? 30 : 1, shape, 5); // 30: three opponents
        EXPECT_GT(t.frames, 600) << shape.name;
        EXPECT_EQ(t.unmarked, 0) << shape.name;
        EXPECT_EQ(t.inView + t.marked, t.frames) << shape.name;
    }
    resetProcessState();
}

TEST(Framing, TableOfLevelsShapesAndSeeds) {
    const char* on = std::getenv("FLAIL_FRAMING");
    if (!on || std::string(on) != "1") GTEST_SKIP() << "opt-in: FLAIL_FRAMING=1";
    const int levels[] = {1, 10, 30, 14}; // 10: two opponents; 30 and 14: three
    const uint32_t seeds[] = {11, 12, 13, 14, 15};
    FramingTally all;
    std::printf("level shape  frames  in view  marked  unmarked  beyond walls (median frame)\n");
    for (int level : levels)
        for (const Shape& shape : SHAPES) {
            FramingTally cell;
            for (uint32_t seed : seeds)
                cell.merge(fight(level, shape, seed));
            all.merge(cell);
            auto pct = [&cell](long n) {
                return cell.frames ? 100.0 * static_cast<double>(n) / static_cast<double>(cell.frames) : 0.0;
            };
            std::printf("%5d %-5s  %6ld  %6.1f%%  %5.1f%%  %7.1f%%  %6.1f%%\n", level, shape.name,
                        cell.frames, pct(cell.inView), pct(cell.marked), pct(cell.unmarked),
                        100.0 * static_cast<double>(cell.medianBeyond()));
            ASSERT_GT(cell.frames, 0);
            EXPECT_EQ(cell.unmarked, 0) << level << " " << shape.name;
            EXPECT_GE(static_cast<double>(cell.inView), 0.95 * static_cast<double>(cell.frames))
                << level << " " << shape.name;
            EXPECT_LE(cell.medianBeyond(), 0.10f) << level << " " << shape.name;
        }
    std::printf("all: ");
    all.print(stdout);
    resetProcessState();
}
