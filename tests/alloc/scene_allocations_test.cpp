// No heap allocation in the real game's frames once a fight is under way: a duel, level 38 (three
// opponents), an endless run through a fall, the relive video and the second life, and the menu
// screens. Each is played through a headless presentation that does not draw (as `flail --stats`
// runs headless: UI events, layout and mesh rebuilds included), at 60 frames a second with the
// bot on the player's side, and every frame is counted with this binary's own operator new. A
// fight counts from one second after its countdown until its deciding death; the loads, the
// countdowns and the result panels are left out. The referees keep no lines, as in a player's
// game (they keep them headless and in demos, for the tests and the demo's printout). A fight that ends early
// is played again (a new load, again left out) until at least 3000 fixed steps were counted. Always
// on: the four take a few seconds and play seeded fights on a manual clock, so they count the same
// every run (the tune, made on a worker, is waited for before counting).
#define FLAIL_ALLOCATION_COUNT_ONLY // the counting operators are the crowd test file's
#include "program/allocation_counter.h"

#include "allocation_trace.h"
#include "battle/endless/one_endless_referee.h"
#include "battle/endless/one_endless_scene.h"
#include "battle/level/gaint_game_manager.h"
#include "battle/level/level_referee.h"
#include "battle/level/one_level_mode.h"
#include "battle/level/one_level_scene.h"
#include "core/data.h"
#include "core/scene_names.h"
#include "core/sound_manager.h"
#include "engine/scene/resources.h"
#include "engine/scene/time.h"
#include "headless_rig.h"
#include "sandbox/duel_referee.h"
#include "sandbox/duel_scene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

using namespace flail;

namespace {

constexpr long long COUNTED_STEPS = 3000;
constexpr long long UNDER_WAY_STEPS = 50; // a second of fight after the countdown

struct Tally {
    long long steps = 0;
    long allocations = 0;
    int allocatingFrames = 0, fights = 0;
};

struct SceneRig : HeadlessRig {
    explicit SceneRig(uint32_t seed) : HeadlessRig("flail-scene-alloc", seed) { addPresentation(); }
    void step() { frame(1.0 / 60.0); }
    /// One frame, counted into `t`.
    void counted(Tally& t) {
        AllocationTrace trace;
        const long before = allocation_counter::total();
        const long long steps = Time::fixedStepCount();
        step();
        const long made = allocation_counter::total() - before;
        t.allocations += made;
        t.allocatingFrames += made > 0 ? 1 : 0;
        t.steps += Time::fixedStepCount() - steps;
    }
    /// Frames until the fight has run UNDER_WAY_STEPS fixed steps (false: it never started). The
    /// tune the fight started is rendered on a worker meanwhile (a window's 3 s countdown covers
    /// it; headless frames run faster than that), so it is waited for here: its allocations are
    /// load work, not the fight's.
    bool untilUnderWay() {
        const long long start = Time::fixedStepCount();
        for (int i = 0; i < 60 * 30 && Time::fixedStepCount() - start < UNDER_WAY_STEPS; ++i)
            step();
        waitForTune();
        return Time::fixedStepCount() - start >= UNDER_WAY_STEPS;
    }
    /// Frames, a few milliseconds apart, until the tune asked for is made and playing.
    void waitForTune() {
        for (int i = 0; i < 2000; ++i) {
            SoundManager* s = SoundManager::instance();
            if (!s || !s->musicPending()) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            step();
        }
    }
};

/// Plays fights of `load` (which loads a scene into the rig and returns whether it came up) until
/// COUNTED_STEPS were counted, each from under way until `decided` holds.
Tally playFights(uint32_t seed, const std::function<bool(SceneRig&)>& load,
                 const std::function<bool()>& decided) {
    Tally t;
    for (uint32_t round = 0; t.steps < COUNTED_STEPS && round < 20; ++round) {
        SceneRig rig(seed + round);
        if (!load(rig) || !rig.untilUnderWay()) break;
        for (int i = 0; i < 60 * 600 && !decided(); ++i)
            rig.counted(t);
        ++t.fights;
    }
    return t;
}

void report(const char* what, const Tally& t) {
    std::printf("%s: %d fights, %lld fixed steps counted, %ld allocations in %d frames\n", what, t.fights,
                t.steps, t.allocations, t.allocatingFrames);
}

} // namespace

TEST(SceneAllocations, NoneInADuelOnceUnderWay) {
    DuelReferee* referee = nullptr;
    Tally t = playFights(
        11,
        [&](SceneRig& rig) {
            DuelSettings s;
            s.bot = DuelBot::Always;
            s.print = false;
            s.quit = DuelQuit::Never;
            DuelScene::settings() = s;
            rig.engine->loadScene(DuelScene::NAME);
            DuelScene::settings() = {};
            rig.step();
            referee = rig.engine->findObjectOfType<DuelReferee>();
            if (referee) referee->record = false; // as in a player's game: the lines are for tests
            return referee != nullptr;
        },
        [&] { return referee->result().outcome != DuelReferee::Outcome::Undecided; });
    report("duel", t);
    ASSERT_GE(t.steps, COUNTED_STEPS);
    EXPECT_EQ(t.allocations, 0) << t.allocatingFrames << " frames allocated";
}

TEST(SceneAllocations, NoneInLevel38OnceUnderWay) {
    GaintGameManager* flow = nullptr;
    Tally t = playFights(
        21,
        [&](SceneRig& rig) {
            OneLevelMode::saveLevelCurrent(37); // the level screen's 38
            Data::setUserGuideFinish();
            OneLevelScene::settings().bot = 1;
            OneLevelScene::settings().print = false;
            OneLevelScene::settings().quitAfterResult = -1;
            rig.engine->loadScene(OneLevelScene::NAME);
            OneLevelScene::settings() = {};
            rig.step();
            flow = rig.engine->findObjectOfType<GaintGameManager>();
            if (auto* referee = rig.engine->findObjectOfType<LevelReferee>()) referee->record = false;
            return flow != nullptr && flow->level == 37;
        },
        [&] { return flow->resultPending() || flow->outcome().shown; });
    report("level 38", t);
    ASSERT_GE(t.steps, COUNTED_STEPS);
    EXPECT_EQ(t.allocations, 0) << t.allocatingFrames << " frames allocated";
}

TEST(SceneAllocations, NoneInAnEndlessRunWithItsReliveOnceUnderWay) {
    OneEndlessReferee* referee = nullptr;
    int relives = 0;
    Tally t = playFights(
        31,
        [&](SceneRig& rig) {
            OneEndlessSettings s;
            s.bot = 1;
            s.acceptRelive = 1;
            s.print = false;
            s.quitAfterResult = -1;
            OneEndlessScene::settings() = s;
            rig.engine->loadScene(OneEndlessScene::NAME);
            OneEndlessScene::settings() = {};
            rig.step();
            referee = rig.engine->findObjectOfType<OneEndlessReferee>();
            if (referee) referee->record = false;
            return referee != nullptr;
        },
        [&] {
            // Read while the run's rig is alive: the referee goes with it.
            const bool over = referee->result().over;
            if (over) relives += referee->result().relives;
            return over;
        });
    report("endless", t);
    ASSERT_GE(t.steps, COUNTED_STEPS);
    EXPECT_GT(relives, 0) << "the counted runs hold a relive";
    EXPECT_EQ(t.allocations, 0) << t.allocatingFrames << " frames allocated";
}

TEST(SceneAllocations, NoneOnTheMenuScreens) {
    for (const char* scene : {Scene::SCENE_HOME, Scene::SCENE_CHARACTER_SELECT, Scene::SCENE_LEVEL_SELECT,
                              Scene::SCENE_PREPARE_ONE, Scene::SCENE_OPTIONS}) {
        SceneRig rig(41);
        ASSERT_TRUE(rig.engine->loadScene(scene)) << scene;
        for (int i = 0; i < 120; ++i) // the screen's first two seconds: its art settles
            rig.step();
        rig.waitForTune();
        Tally t;
        while (t.steps < COUNTED_STEPS)
            rig.counted(t);
        report(scene, t);
        EXPECT_EQ(t.allocations, 0) << scene << ": " << t.allocatingFrames << " frames allocated";
    }
}
