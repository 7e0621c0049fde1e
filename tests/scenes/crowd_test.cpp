// "Crowd": the teams' target lists, replacements for the fallen, and (opt-in, FLAIL_STABILITY=1)
// the ten-minute stability run: no position that is not a number, joints held by the solver alone
// (under 0.1 % of checks open beyond 10 % of the span, none beyond half of it), no part in a wall.
#include "combat/constants.h"
#include "combat/man_ai.h"
#include "content/fighters/ragdoll_guard.h"
#include "scenes/crowd_scene.h"
#include "scenes/fight_monitor.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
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

} // namespace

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
