// "Crowd": the teams' target lists, replacements for the fallen, and (opt-in, FLAIL_STABILITY=1)
// the ten-minute stability run: no position that is not a number, joints held by the solver alone
// (under 0.1 % of checks open beyond 10 % of the span, none beyond half of it), no part in a wall.
#include "combat/constants.h"
#include "combat/man_ai.h"
#include "content/fighters/ragdoll_guard.h"
#include "sandbox/crowd_ground.h"
#include "sandbox/crowd_scene.h"
#include "sandbox/fight_monitor.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace flail;
using namespace flail::test;

namespace {

CrowdDirector* loadCrowd(Harness& h, CrowdSettings s) {
    CrowdScene::settings() = s;
    h.loadScene(CrowdScene::NAME);
    CrowdScene::settings() = {};
    h.frame();
    return h.findComponent<CrowdDirector>();
}

/// The closest two parts of `a` and `b` come: negative when their shapes overlap.
float closest(const std::vector<CrowdGround::Part>& a, const std::vector<CrowdGround::Part>& b) {
    float least = 1e9f;
    for (const CrowdGround::Part& p : a)
        for (const CrowdGround::Part& q : b)
            least = std::min(least, (p.centre - q.centre).magnitude() - p.radius - q.radius);
    return least;
}

} // namespace

TEST(CrowdGround, SpotsSpreadOverTheTeamsOwnHalf) {
    const ArenaBounds arena{21, 11.5f};
    const Rect outline{-1.5f, -2, 3, 4};
    CrowdGround g(arena, outline);
    for (int count : {1, 3, 8, 20, 64}) {
        for (int team = 0; team < 2; ++team) {
            std::vector<Vec2> spots = g.spots(team, count);
            ASSERT_EQ(spots.size(), static_cast<size_t>(count));
            float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f, nearest = 1e9f;
            for (size_t i = 0; i < spots.size(); ++i) {
                Vec2 p = spots[i];
                // The whole outline on the floor, on the team's side of the middle line.
                EXPECT_TRUE(arena.contains(p + Vec2{outline.x, outline.y}) &&
                            arena.contains(p + Vec2{outline.x + outline.width, outline.y + outline.height}))
                    << count << " fighters, spot " << i;
                EXPECT_TRUE(team == 0 ? p.x + outline.x + outline.width < 0 : p.x + outline.x > 0) << count;
                minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
                for (size_t j = 0; j < i; ++j)
                    nearest = std::min(nearest, (p - spots[j]).magnitude());
            }
            if (count >= 8) {
                // Spread over the half, not heaped in one corner or one line.
                Rect half = g.half(team);
                EXPECT_GT(maxX - minX, half.width * 0.4f) << count;
                EXPECT_GT(maxY - minY, half.height * 0.4f) << count;
            }
            // Eight a side stand apart: neighbouring outlines do not meet.
            if (count == 8) {
                EXPECT_GT(nearest, outline.height) << "spots too close";
            }
        }
    }
}

TEST(CrowdGround, ANewcomerNeedsClearGround) {
    CrowdGround g({21, 11.5f}, {-1.5f, -2, 3, 4});
    std::vector<Vec2> spots = g.spots(0, 4);
    // A part standing on the first spot sends the newcomer to the next one.
    std::vector<CrowdGround::Part> parts = {{spots[0], 0.4f}};
    EXPECT_FALSE(g.isFree(spots[0], parts));
    Vec2 at;
    ASSERT_TRUE(g.findFree(0, spots, parts, at));
    EXPECT_EQ(at, spots[1]);
    // Every spot taken: the roomiest clear ground elsewhere on the half.
    for (Vec2 s : spots)
        parts.push_back({s, 0.4f});
    ASSERT_TRUE(g.findFree(0, spots, parts, at));
    EXPECT_TRUE(g.isFree(at, parts));
    EXPECT_GE(g.room(at, parts), CrowdGround::ROOM);
    // The whole half covered: no place at all.
    Rect h = g.half(0);
    for (float x = h.x - 2; x <= h.x + h.width + 2; x += 1)
        for (float y = h.y - 2; y <= h.y + h.height + 2; y += 1)
            parts.push_back({{x, y}, 0.8f});
    EXPECT_FALSE(g.findFree(0, spots, parts, at));
}

TEST(Crowd, NewcomersNeverLandOnAFighter) {
    Harness h;
    CrowdDirector* d = loadCrowd(h, {});
    ASSERT_NE(d, nullptr);
    for (int i = 0; i < 60; ++i) // a second of fighting: the line-up has broken up
        h.frame();
    // Newcomers keep coming onto the left half until it has no clear ground left; none of them
    // touches a part that was already there (dead or alive).
    int made = 0;
    for (; made < 40; ++made) {
        std::vector<CrowdGround::Part> before = d->partsOnFloor();
        size_t had = before.size();
        ManAI* ai = d->spawnOnFreeGround(0);
        if (!ai) break;
        std::vector<CrowdGround::Part> all = d->partsOnFloor();
        ASSERT_GT(all.size(), had);
        std::vector<CrowdGround::Part> mine(all.begin() + static_cast<long>(had), all.end());
        EXPECT_GT(closest(mine, before), 0) << "newcomer " << made << " was made inside another fighter";
    }
    EXPECT_GT(made, 0);
    EXPECT_LT(made, 40) << "a half of the floor holds only so many";
    EXPECT_EQ(d->teams[0].fighters.size(), 8u + static_cast<size_t>(made));
}

TEST(Crowd, TeamsTargetOnlyLivingFoesAndTheFallenAreReplaced) {
    Harness h;
    CrowdSettings s;
    s.fighters = 6;
    CrowdDirector* d = loadCrowd(h, s);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->alive(), 6);
    for (int t = 0; t < 2; ++t)
        for (const Ref<ManAI>& f : d->teams[t].fighters) {
            EXPECT_EQ(f->gameObject()->tag, d->teams[t].tag);
            EXPECT_EQ(f->attackAvoid, std::vector<std::string>{d->teams[t].tag}) << "no friendly fire";
            EXPECT_EQ(f->players.size(), 3u);
        }
    // Fell one fighter of each side by hand: the others forget it at once, and it is replaced later.
    for (int t = 0; t < 2; ++t) {
        ManAI* victim = d->teams[t].fighters.front().get();
        victim->onDamage(nullptr, 1000);
        for (const Ref<ManAI>& f : d->teams[1 - t].fighters)
            for (const Ref<GameObject>& p : f->players)
                EXPECT_NE(p.get(), victim->gameObject());
    }
    EXPECT_EQ(d->deaths, 2);
    EXPECT_EQ(d->alive(), 4);
    // Replacements come respawnDelay seconds of game time later (hit slow-downs stretch it).
    for (int i = 0; i < 60 * 10 && d->spawned < 8; ++i)
        h.frame();
    EXPECT_EQ(d->spawned, 8);
    for (int t = 0; t < 2; ++t)
        for (const Ref<ManAI>& f : d->teams[t].fighters) {
            EXPECT_EQ(f->players.size(), d->teams[1 - t].fighters.size());
            for (const Ref<GameObject>& p : f->players)
                EXPECT_NE(p.get(), nullptr);
        }
}

TEST(CrowdStability, TenMinutesOfSixteenFighters) {
    if (!std::getenv("FLAIL_STABILITY")) GTEST_SKIP() << "set FLAIL_STABILITY=1 for the ten-minute crowd run";
    Harness h;
    CrowdDirector* d = loadCrowd(h, {});
    ASSERT_NE(d, nullptr);
    GameObject* watcher = GameObject::create("Monitor");
    auto* m = watcher->addComponent<FightMonitor>();
    m->arena = d->arena;
    // Ten minutes of game time: 30000 physics steps (hit slow-downs stretch the real time).
    const int minutes = 10;
    for (int minute = 1; minute <= minutes; ++minute) {
        while (m->samples < minute * 60L * 50)
            h.frame();
        std::printf("minute %2d: alive %2d, deaths %3d, steps %ld, max gap %.1f %%, max speed %.1f, deepest "
                    "into a wall %.2f (samples > 0.5: %d), braked %ld, NaN %d, outside %d\n",
                    minute, d->alive(), d->deaths, m->samples, m->maxStretchPercent, m->maxSpeed, m->deepest,
                    m->deepSamples, m->guardSlowed, m->nanPositions, m->outsideSamples);
        std::fflush(stdout);
    }
    double joints = static_cast<double>(std::max(1L, m->jointSamples));
    std::printf("joint samples %ld: <=1%% %.4f, <=2%% %.4f, <=5%% %.4f, <=10%% %.4f\n", m->jointSamples,
                static_cast<double>(m->gapAtMost[0]) / joints, static_cast<double>(m->gapAtMost[1]) / joints,
                static_cast<double>(m->gapAtMost[2]) / joints, static_cast<double>(m->gapAtMost[3]) / joints);
    const RagdollGuard::Totals& g = RagdollGuard::totals();
    double checks = static_cast<double>(std::max(1L, g.checks));
    double over10 = 100.0 * static_cast<double>(g.over[1]) / checks;
    std::printf(
        "the builder's joint checks (%ld): >5%% %.4f %%, >10%% %.4f %%, >25%% %.4f %%, worst %.1f %%\n",
        g.checks, 100.0 * static_cast<double>(g.over[0]) / checks, over10,
        100.0 * static_cast<double>(g.over[2]) / checks, g.worstGap * 100);
    EXPECT_EQ(m->nanPositions, 0);
    EXPECT_LT(over10, 0.1) << "share of joint checks open by more than 10 %";
    EXPECT_LT(g.worstGap, 0.5f);
    EXPECT_LE(m->deepest, 0) << "a part's centre went into a wall";
    EXPECT_EQ(m->outsideSamples, 0);
    EXPECT_GT(d->deaths, 0) << "the crowd fought";
}
